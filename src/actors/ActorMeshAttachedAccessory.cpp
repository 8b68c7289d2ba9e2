/*
 * Keeps one attached accessory's pieces together and applies colour, quality, visibility and probe
 * tint to them as a unit. Colours are stored in the record first and then painted onto the pieces,
 * so the stored values remain the source for each repaint. Most whole-item operations go through
 * AllPieces, which skips empty references, and so they work on partly loaded items. GetSceneObject
 * picks one piece to stand for the item, and the pivot search starts from it.
 */
#include "actors/ActorMeshAttachedAccessory.h"

#include "core/logging/Dbg.h"
#include "data/charts/ColorChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/ColorDef.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "util/CoreTransformExtensions.h"
#include "util/SharedUtils.h"
#include "util/core/CoreSharedUtils.h"

using Engine::GameObject;
using Engine::Ref;
using Engine::Transform;

// Until a real attach point is set, ParentItemToAttachNodes falls to its default case and hangs
// nothing.
ActorMeshAttachedAccessory::ActorMeshAttachedAccessory() : attachPoint(ActorMeshAccessoryAttachPoint::none) {}

std::string ActorMeshAttachedAccessory::bundlePath() const {
  return "BundledAssets/AvatarAccessories/" + (def ? def->bundleID : std::string()) + "/Data/";
}

std::string ActorMeshAttachedAccessory::ToString() const {
  return def && !def->defName.empty() ? def->defName : std::string("ActorMeshAttachedAccessory");
}

// The order is a priority: the main centred piece wins, then the feet, then the second and third
// centred pieces. A foot item, with no centred piece, is represented by its front left foot if
// that exists.
GameObject* ActorMeshAttachedAccessory::GetSceneObject() const {
  for (const Ref<Transform>* t : {&accTransCentered, &accTransFrontLeft, &accTransFrontRight, &accTransBackLeft,
                                  &accTransBackRight, &accTransCentered2, &accTransCentered3})
    if (Transform* found = t->get()) return found->gameObject();
  return nullptr;
}

// Looks for the marker only inside the piece that GetSceneObject picks, so a null result says
// nothing about the other pieces.
Transform* ActorMeshAttachedAccessory::AdjustedPivot() {
  if (_checkedAdjustedPivot) return _adjustedPivot.get();
  GameObject* main = GetSceneObject();
  _adjustedPivot = main ? CoreTransformExtensions::FindChildByName(main->transform(), "Adj_Pivot") : nullptr;
  return _adjustedPivot.get();
}

void ActorMeshAttachedAccessory::SetQuality(AssetQualityLevel quality) {
  _quality = quality;
  std::vector<Transform*> graded;
  for (const Ref<Transform>* t :
       {&accTransCentered, &accTransFrontLeft, &accTransFrontRight, &accTransBackLeft, &accTransBackRight})
    if (Transform* found = t->get()) graded.push_back(found);
  for (const Ref<Transform>& extra : accTransExtras)
    if (Transform* found = extra.get()) graded.push_back(found);
  for (Transform* t : graded) {
    CoreTransformExtensions::SetAllChildMultiShaderQuality(t, static_cast<int32_t>(quality));
    CoreTransformExtensions::SetAllChildMultiShaderDirty(t, false);
  }
}

// Slots 0, 1 and 2 are the red, green and blue colours; other numbers are ignored. With no piece
// present the colour is only stored, and the next UpdateColors paints it.
void ActorMeshAttachedAccessory::SetColor(int slot, Engine::Color color) {
  switch (slot) {
    case 0: colorRed = color; break;
    case 1: colorGreen = color; break;
    case 2: colorBlue = color; break;
    default: return;
  }
  for (const Ref<Transform>* t : {&accTransCentered, &accTransCentered2, &accTransCentered3, &accTransFrontLeft,
                                  &accTransFrontRight, &accTransBackLeft, &accTransBackRight})
    if (*t) {
      // One call repaints the whole item, so the loop ends at the first piece it finds.
      UpdateColors();
      return;
    }
}

// An id without a colour def leaves its slot's colour unchanged. The fourth id is accepted but not
// used.
void ActorMeshAttachedAccessory::SetColorFromDefIDs(const std::string& id1, const std::string& id2,
                                                    const std::string& id3, const std::string&) {
  const std::string* ids[] = {&id1, &id2, &id3};
  for (int slot = 0; slot < 3; ++slot)
    if (auto colorDef = ColorChartData::GetDefWithDefID(*ids[slot], false)) SetColor(slot, colorDef->primaryColor());
}

void ActorMeshAttachedAccessory::SetColorFromIndex(int index) {
  if (def) {
    const auto& sets = def->colors();
    // The sign is tested before the cast, so the size comparison sees only non-negative values.
    if (index >= 0 && static_cast<size_t>(index) < sets.size()) {
      const auto& set = sets[static_cast<size_t>(index)];
      // A set with fewer than three colours changes only the leading slots: two colours leave slot
      // 2 as it was.
      for (int slot = 0; slot < 3 && static_cast<size_t>(slot) < set.size(); ++slot)
        SetColor(slot, set[static_cast<size_t>(slot)]);
      return;
    }
  }
  // Reached both when there is no def and when the index is out of range, hence the second check
  // of def.
  Dbg::LogError("Accessory " + (def ? def->defName : std::string()) +
                " attempted to set invalid color index: " + std::to_string(index));
}

// Builds a fresh list of raw, non-owning pointers on each call, with the extras last. It is meant
// for immediate use, not for keeping.
std::vector<GameObject*> ActorMeshAttachedAccessory::AllPieces() const {
  std::vector<GameObject*> pieces;
  for (const Ref<GameObject>* piece :
       {&accObjCentered, &accObjCentered2, &accObjCentered3, &accObjFrontLeft, &accObjFrontRight, &accObjBackLeft,
        &accObjBackRight, &accObjBackLeft2, &accObjBackRight2, &accObjBackLeft3, &accObjBackRight3})
    if (GameObject* found = piece->get()) pieces.push_back(found);
  for (const Ref<GameObject>& extra : accObjExtras)
    if (GameObject* found = extra.get()) pieces.push_back(found);
  return pieces;
}

void ActorMeshAttachedAccessory::UpdateColors() {
  for (GameObject* piece : AllPieces()) SharedUtils::ChangeColor(piece, colorRed, colorGreen, colorBlue);
}

void ActorMeshAttachedAccessory::SetActive(bool active) {
  for (GameObject* piece : AllPieces()) CoreSharedUtils::SetActive(piece, active);
}

// The two tints are independent: an absent one leaves its material property untouched. Values are
// written to the renderers' shared materials, not to copies made here.
void ActorMeshAttachedAccessory::SetProbeMultColor(std::optional<Engine::Color> multiply,
                                                   std::optional<Engine::Color> add) {
  const std::pair<const Ref<Transform>*, const Ref<Engine::Renderer>*> pieces[] = {
      {&accTransCentered, &accRendererCentered},   {&accTransCentered2, &accRendererCentered2},
      {&accTransCentered3, &accRendererCentered3}, {&accTransFrontLeft, &accRendererFrontLeft},
      {&accTransFrontRight, &accRendererFrontRight}, {&accTransBackLeft, &accRendererBackLeft},
      {&accTransBackRight, &accRendererBackRight}};
  for (const auto& [transform, renderer] : pieces) {
    // A piece needs both its transform and its renderer; with either missing it is skipped.
    if (!*transform || !*renderer) continue;
    for (Engine::Material* material : (*renderer)->sharedMaterials()) {
      if (!material) continue;
      if (multiply) material->SetColor("_ProbeColorMult", *multiply);
      if (add) material->SetColor("_ProbeColorAdd", *add);
    }
  }
}

void ActorMeshAttachedAccessory::Destroy() {
  // The loop runs over a separate list, so destroying pieces does not disturb it. The record's
  // references are not reset here.
  for (GameObject* piece : AllPieces()) Engine::Object::Destroy(piece);
}
