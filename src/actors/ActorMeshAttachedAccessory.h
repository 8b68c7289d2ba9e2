#pragma once
// One accessory worn by an actor body: what was attached (clothing record, def, data objects,
// options), where (attach point), the piece objects that show it with their transforms and
// renderers, its three tint colours and its shader quality. The attach routine of ActorMesh
// fills it; the mesh's attached list owns it. A destroyed piece counts as none everywhere.
//
// Differs from the design: `SetActive` and `Destroy` also handle the four back copies of
// eight-legged animals, which would otherwise stay shown at the Medium band and after the item
// leaves the inventory.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/AvatarAccessoryDataObject.h"
#include "content/BundleEnums.h"
#include "engine/Color.h"
#include "engine/Object.h"

class AvatarAccessoryDef;
class ClothingInfo;
enum class ActorMeshAccessoryAttachPoint : int32_t;
namespace Engine {
class GameObject;
class Renderer;
class Transform;
}  // namespace Engine

class ActorMeshAttachedAccessory {
 public:
  ActorMeshAttachedAccessory();

  std::shared_ptr<ClothingInfo> info;
  std::shared_ptr<AvatarAccessoryDef> def;
  Engine::Ref<AvatarAccessoryDataObject> data;
  Engine::Ref<AvatarAccessoryFootDataObject> footData;
  std::optional<AvatarAccessoryOptions> options;
  std::optional<AvatarAccessoryFootOptions> footOptions;
  AssetQualityLevel _quality = AssetQualityLevel::Low;
  ActorMeshAccessoryAttachPoint attachPoint;
  bool disableEarLayer = false;
  bool shrinkToes = false;  // reserved
  bool useLOD = false;
  Engine::Ref<Engine::GameObject> accObjCentered, accObjCentered2, accObjCentered3;
  Engine::Ref<Engine::GameObject> accObjFrontLeft, accObjFrontRight, accObjBackLeft, accObjBackRight;
  Engine::Ref<Engine::GameObject> accObjBackLeft2, accObjBackLeft3, accObjBackRight2, accObjBackRight3;
  std::vector<Engine::Ref<Engine::GameObject>> accObjExtras;
  Engine::Ref<Engine::GameObject> attachment;
  std::vector<Engine::Ref<Engine::GameObject>> setAttachments;
  Engine::Ref<Engine::Renderer> accRendererCentered, accRendererCentered2, accRendererCentered3, accRendererFrontLeft,
      accRendererFrontRight, accRendererBackLeft, accRendererBackRight;
  std::vector<Engine::Ref<Engine::Renderer>> accRendererExtras;
  Engine::Ref<Engine::Transform> accTransCentered, accTransCentered2, accTransCentered3, accTransFrontLeft,
      accTransFrontRight, accTransBackLeft, accTransBackRight;
  std::vector<Engine::Ref<Engine::Transform>> accTransExtras;
  Engine::Color colorRed{0, 0, 0, 0}, colorGreen{0, 0, 0, 0}, colorBlue{0, 0, 0, 0};

  // "BundledAssets/AvatarAccessories/" + the def's bundle id + "/Data/".
  std::string bundlePath() const;
  // The object of the first transform among centred, the four foot pieces, second and third
  // centred; none without one.
  Engine::GameObject* GetSceneObject() const;
  // The first node of the main object whose name contains "Adj_Pivot" (searched on every read).
  Engine::Transform* AdjustedPivot();
  // Grades centred, the four foot pieces and the extras (keywords of the quality, dirt off).
  void SetQuality(AssetQualityLevel quality);
  AssetQualityLevel quality() const { return _quality; }
  // Slot 0, 1 or 2; repaints when a piece is bound.
  void SetColor(int slot, Engine::Color color);
  // Each of the first three ids that names a colour def sets its slot; the fourth is not used.
  void SetColorFromDefIDs(const std::string& id1, const std::string& id2, const std::string& id3,
                          const std::string& id4);
  // Colour set `index` of the def; a bad index logs "… attempted to set invalid color index: …".
  void SetColorFromIndex(int index);
  void UpdateColors();
  void SetActive(bool active);
  // "_ProbeColorMult" and "_ProbeColorAdd" on the shared materials of the seven main pieces.
  void SetProbeMultColor(std::optional<Engine::Color> multiply, std::optional<Engine::Color> add);
  void Destroy();

  // The record's text in logs: its def's name, else "ActorMeshAttachedAccessory".
  std::string ToString() const;

  // Every piece object (centred, foot pieces, back copies, extras) that exists, in that order.
  std::vector<Engine::GameObject*> AllPieces() const;

 private:
  bool _checkedAdjustedPivot = false;
  Engine::Ref<Engine::Transform> _adjustedPivot;
};
