#pragma once
// The data asset of a den item, stored at the item's bundle id + "Data": what the artists
// authored for the item. `asset` is the model template (for wallpaper and flooring the picture,
// or with isCustomMaterial the whole material); attached parts shown outside decorating; social
// spots where avatars interact; how pets use it as a toy; a moving agent of hot-spot items; its
// portal parts; tap emotes; the frame strip of an animated picture and the behaviours set up on
// its model, in order. Records read from a bundle keep the defaults below for absent fields.
#include <cstdint>
#include <string>
#include <memory>
#include <vector>

#include "world/DenAIAgentInfo.h"
#include "engine/DataAsset.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class DenAccessoryInfo;
namespace Engine {
class GameObject;
}

// One behaviour plug-in record of a den item kind; the plug-in records derive from it
// (dens/DenAccessoryBehaviour.h) and set their behaviour up on an item object. The base does
// nothing and is wanted on previews.
class DenAccessoryBehaviourData : public Engine::DataAsset {
  KVRT_TYPE(DenAccessoryBehaviourData, DataAsset, "DenAccessoryBehaviourData")
  KVRT_MEMBERS(DenAccessoryBehaviourData)

 public:
  DenAccessoryBehaviourData() = default;
  DenAccessoryBehaviourData(const DenAccessoryBehaviourData&) = default;
  // Sets the behaviour up on the model, told whether it is shown in an interface view and in a shop.
  virtual void Setup(Engine::GameObject* model, const std::shared_ptr<DenAccessoryInfo>& item, bool isInUI, bool isInShop);
  // Whether the plug-in is also set up on item previews in windows.
  virtual bool UseInUI() const { return true; }
};

// What a spot's object does besides showing: an e-book or mini-game entry point, or (TAPEMOTE)
// staying active outside decorating.
enum class DenAccessoryCustomLogic : int32_t { NONE = 0, EBOOK = 1, MINIGAME = 2, TAPEMOTE = 3 };
enum class DenAccessoryAIType : int32_t { NONE = 0, FISH = 1, BIPED = 2 };
enum class DenPetToyType : int32_t { Perch = 0, Attach = 1, Animated = 2, PerchAndAnimate = 3 };

// A part attached to the model: under the first node whose name contains attachNodeName
// (ignoring case), else under "Item Parent"; an empty object when no template is set.
struct DenAttachmentInfo {
  KVRT_MEMBERS(DenAttachmentInfo)

 public:
  Engine::Ref<Engine::Object> objectReference;
  std::string attachNodeName;
  Engine::Vector3 localPosition;
  Engine::Vector3 localRotation;
  DenAccessoryCustomLogic customLogic = DenAccessoryCustomLogic::NONE;
  Engine::Vector3 portalBoxSize{2.5f, 2.5f, 0.5f};
  std::string minigameRef;
  std::vector<std::string> tapEmoteIDs;
};

struct DenInteractiveActions {
  KVRT_MEMBERS(DenInteractiveActions)

 public:
  // An avatar action def id whose animation counts as interacting.
  std::string interactiveAction;
};

// An interaction spot for avatars: its object shows while interactiveCount actors nearby play
// one of its actions (0 never, unless TAPEMOTE); a radius above 0 gives the item its trigger sphere.
struct DenSocialInfo {
  KVRT_MEMBERS(DenSocialInfo)

 public:
  Engine::Ref<Engine::Object> objectReference;
  std::string attachNodeName;
  Engine::Vector3 localPosition;
  Engine::Vector3 localRotation;
  std::vector<DenInteractiveActions> interactiveActions;
  float interactiveRadius = 0;
  int32_t interactiveCount = 0;
  DenAccessoryCustomLogic customLogic = DenAccessoryCustomLogic::NONE;
  Engine::Vector3 portalBoxSize{2.5f, 2.5f, 1};
  std::string minigameRef;
  std::vector<std::string> tapEmoteIDs;
};

struct DenPetToyInfo {
  KVRT_MEMBERS(DenPetToyInfo)

 public:
  DenPetToyType petToyType = DenPetToyType::Perch;
  bool usePetAttachOnAnimatedToy = false;
  bool holdAnimation = false;
  Engine::Vector3 attachOffset;
  // The pet plays it, and the same name + "_Intro" and "_Action" for the toy's steps.
  std::string actorAnimationID = "Action_Sleep";
};

struct DenPortalDetail {
  KVRT_MEMBERS(DenPortalDetail)

 public:
  Engine::Ref<Engine::Object> objectReference;
  Engine::Vector3 position;
  Engine::Vector3 rotation;
};

struct DenPortalTrigger {
  KVRT_MEMBERS(DenPortalTrigger)

 public:
  Engine::Vector3 size{2.5f, 2.5f, 0.5f};
  Engine::Vector3 position;
  Engine::Vector3 rotation;
};

// The portal parts of an item; it has a portal when portalTouchable has entries.
struct DenPortalInfo {
  KVRT_MEMBERS(DenPortalInfo)

 public:
  std::vector<DenPortalDetail> portalTouchable;
  std::vector<DenPortalDetail> portalFX;
  std::vector<DenPortalDetail> portalName;
  std::vector<DenPortalTrigger> portalTrigger;
  bool HasPortal() const { return !portalTouchable.empty(); }
};

// Tap emotes offered by the item; it gets a tap-emote part when tapEmoteIDs is not empty.
struct DenSocialEmoteInfo {
  KVRT_MEMBERS(DenSocialEmoteInfo)

 public:
  std::string touchLayerID = "34327";
  float touchRange = 5;
  bool useDenItemColor = false;
  std::vector<std::string> tapEmoteIDs;
};

class DenAccessoryDataObject final : public Engine::DataAsset {
  KVRT_TYPE(DenAccessoryDataObject, DataAsset, "DenAccessoryDataObject")
  KVRT_MEMBERS(DenAccessoryDataObject)

 public:
  using ECustomLogic = DenAccessoryCustomLogic;
  using EAIType = DenAccessoryAIType;
  using PetToyType = DenPetToyType;

  DenAccessoryDataObject() = default;
  DenAccessoryDataObject(const DenAccessoryDataObject&) = default;
  ~DenAccessoryDataObject() override;
  Engine::Ref<Engine::Object> asset;
  std::vector<DenAttachmentInfo> attachmentInfo;
  std::vector<DenSocialInfo> socialInfo;
  DenPetToyInfo petToyInfo;
  bool forceAnimate = false;
  bool dontAnimateInUI = false;
  bool isCustomMaterial = false;
  bool isAnimatedTexture = false;
  float animatedFrameCount = 1;
  float animatedFrameRate = 0;
  DenAIAgentInfo aiAgentInfo;
  DenPortalInfo portalInfo;
  DenSocialEmoteInfo socialEmote;
  std::vector<Engine::Ref<DenAccessoryBehaviourData>> behaviourData;
};
