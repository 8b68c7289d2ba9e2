#pragma once
// A den accessory placed by a level without a den around it, and the loading and collision
// toolkit every placed accessory shares. Main thread only.
//
// The component: `Spawn` makes a root object "Interactable" at the parent's world pose and local
// scale; at start it builds its record through the store manager (colour set at the index, or
// the four override colours with colour ids "-1"), waits until its object is active, then loads
// the data object and model, colours it, builds its colliders, store pivot, perches, behaviours,
// social spots, portal, attachments and social actions, and puts its tree on the layer
// "InteractableCollision". Failures are logged and leave the affected part absent.
//
// Nodes are found by word: the root or a descendant whose lower-cased name contains it. The
// mesh collider goes on the single "collision" node (of several, those named with "ice" or
// "dirt" are dropped first), with a kinematic rigid body and the node's renderer off; the node is
// active only for forced, climbable or stack-on items. The trigger box goes on the single
// "box_collider" node (a pet gets a new one at (0, 0.5, 0)). Missing or doubled nodes are
// logged as artist errors and leave that collider absent.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class BaseDef;
class DenAccessoryDataObject;
class DenAccessoryDef;
class DenAccessoryInfo;
class DenItem;
class Touchable;
namespace Engine {
class Animation;
class BoxCollider;
class Collider;
class GameObject;
class MeshCollider;
class Renderer;
class Rigidbody;
class SphereCollider;
class Texture;
class Transform;
}  // namespace Engine

class Interactable : public ManagedBehaviour {
  KVRT_TYPE(Interactable, ManagedBehaviour, "Interactable")
  KVRT_MEMBERS(Interactable)

 public:
  Interactable() = default;
  // A copy starts unbuilt: no record, parts or cached look-ups.
  Interactable(const Interactable& other);

  // --- creation ---
  static void Spawn(const std::string& defID, int32_t colorIndex, Engine::Transform* parent);
  static void Spawn(const std::string& defID, Engine::Transform* parent, const std::array<Engine::Color, 4>& colors);
  static Interactable* OnCreated(const std::string& defID, int32_t colorIndex, Engine::Transform* parent,
                                 const std::function<void(Interactable*)>& onCreated);
  static Interactable* OnCreated(const std::string& defID, Engine::Transform* parent,
                                 const std::array<Engine::Color, 4>& colors,
                                 const std::function<void(Interactable*)>& onCreated);
  // Fills FeatureNeighbours' spawn members so the level's spawn objects reach Spawn.
  static void InstallSpawnNeighbours();

  Engine::Ref<Engine::Transform> storePivot;
  Engine::Ref<Engine::SphereCollider> sphereCollider;
  Engine::Ref<Engine::MeshCollider> meshCollider;
  Engine::Ref<Engine::BoxCollider> boxCollider;
  float stayTimeStep = 0;
  // Lower-cased animation names of the data object's social actions.
  std::vector<std::string> socialActions;
  std::string denAccessoryRef;
  // Index into the def's colour sets; -1: the override colours apply.
  int32_t colorIdx = 0;
  std::array<Engine::Color, 4> overrideColors{};
  // Set before start by a caller, or built at start.
  std::shared_ptr<DenAccessoryInfo> denAccessoryInfo;
  // One per social entry, inactive until enough actors interact.
  std::vector<Engine::Ref<Engine::GameObject>> interactiveDenAccessoryObjects;
  std::vector<Engine::Ref<Engine::GameObject>> attachedObjects;

  DenAccessoryDataObject* dataObject() const;
  const std::vector<bool>& interacting() const { return interacting_; }
  // The build routine has ended.
  bool built() const { return built_; }
  static bool isCustomizing();
  const std::vector<Engine::Ref<Engine::Renderer>>& GetRenderers();

  // --- build steps ---
  void SetupDenAccessoryBehaviours();
  void SpawnDenAccessoryInteractive();
  void SpawnPortal();
  void SpawnDenAccessoryAttachments();
  void AddDenAccessorySocialActions();
  // Shows spot i when its interactiveCount is at least 1 and the count reaches it (hidden while
  // decorating).
  void UpdateSocialActions(int32_t count);
  void PlayAnimation();
  void ResetAnimation();
  void Loading(bool) {}
  void MStart() override;

  // --- the shared toolkit ---
  // The data bundle path of a den item: "DenAccessories" + its bundle id (with a leading "/")
  // + "/Data"; an e-book's: its bundle id + "/Data". Empty for other defs.
  static std::string DataObjectPath(const BaseDef* def);
  // The def's data object through the object cache for the requester (queue DenItemData); the
  // callback gets it, or none after "Data NOT FOUND for " + name + " at path " + path. Other
  // def kinds end without a callback.
  static Engine::Routine GetDenAccessoryDataObject(std::shared_ptr<BaseDef> def, Engine::Ref<Engine::GameObject> requester,
                                                   std::function<void(DenAccessoryDataObject*)> callback);
  // The data object's asset when it is a scene-object template; else none after
  // "GetDenAccessoryModel NULL " + name.
  static Engine::Routine GetDenAccessoryModel(std::shared_ptr<DenAccessoryDef> def,
                                              Engine::Ref<Engine::GameObject> requester,
                                              std::function<void(Engine::GameObject*)> callback);
  // The asset when it is a texture; else none after asset name + " is not a texture" (another
  // kind) and "GetDenAccessoryTexture NULL " + name.
  static Engine::Routine GetDenAccessoryTexture(std::shared_ptr<DenAccessoryDef> def,
                                                Engine::Ref<Engine::GameObject> requester,
                                                std::function<void(Engine::Texture*)> callback);
  static Engine::MeshCollider* CreateMeshCollider(Engine::GameObject* model, const DenAccessoryInfo* record);
  static Engine::MeshCollider* CreateMeshCollider(Engine::GameObject* model, const DenAccessoryDef* def,
                                                  bool forceCollision);
  static Engine::BoxCollider* CreateBoxCollider(Engine::GameObject* model, bool isPet);
  // A trigger sphere of radius 0 centred on the box when a social entry has a radius above 0.
  static Engine::SphereCollider* CreateSphereCollider(Engine::GameObject* object, const DenAccessoryDataObject* data,
                                                      Engine::BoxCollider* box);
  // Kinematic, without gravity.
  static void SetRigidbodyValues(Engine::Rigidbody* body);
  // The edit touch target of a placed item: selectable, draggable, rotatable, no delay before a
  // drag, drags passed through to the world; on layer "34324" for stackable or def-less items,
  // else "34327".
  static Touchable* CreateTouchable(Engine::GameObject* object, const DenAccessoryDef* def);
  // A Perchable when the object has an "attach" node.
  static void AddPerches(Engine::GameObject* object);
  // A pet: a new child "storepivot"; else the single "storepivot" node, none for zero or several.
  static Engine::Transform* GetStorePivot(Engine::GameObject* object, bool isPet);
  // "DenItemPortal-Main" under the den item's item parent (without a den item, under the object)
  // when the data object names a portal.
  static Engine::GameObject* SpawnPortal(const DenAccessoryDataObject* data, Engine::GameObject* object, DenItem* denItem);
  // The tap-emote child "SocialEmote" when the data object lists tap emotes.
  static Engine::GameObject* SpawnSocialEmote(const DenAccessoryDataObject* data, Engine::GameObject* object,
                                              DenItem* denItem);
  // Destroy the model's "box_collider" / "collision" nodes; doubled nodes are an artist error
  // (logged).
  static void DestroyBoxCollider(Engine::GameObject* model);
  static void DestroyMeshCollider(Engine::GameObject* model);
  // The Interactable on the transform or its nearest ancestor having one.
  static Interactable* FindInteractable(Engine::Transform* transform);
  static Interactable* FindInteractableFromCollider(Engine::Collider* collider);
  // Whether an actor may stand on the item: it stands within 60 degrees of level about x and z.
  static bool CanClimb(Interactable* interactable);
  static bool CanClimb(DenItem* denItem);
  static bool CanClimb(Engine::GameObject* object, const DenAccessoryInfo* record);

 private:
  static Engine::Routine InitializeDenItem(Engine::Ref<Interactable> self);
  static Engine::Routine LoadDenAccessoryModel(Engine::Ref<Interactable> self);
  Engine::Animation* FindAnimation();

  Engine::Ref<DenAccessoryDataObject> dataObject_;
  Engine::Ref<Engine::Animation> animation_;
  std::vector<bool> interacting_;
  std::vector<Engine::Ref<Engine::Renderer>> renderers_;
  bool built_ = false;
};
