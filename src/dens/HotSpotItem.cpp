/*
 * Shows an item's model at a hot-spot location of the den. Setup stores the record and location
 * and starts the LoadModel coroutine, which instantiates, colours and parents the model, then adds
 * its wallpaper and flooring nodes to the surface lists of DenManager. From then on MUpdate sets
 * agent, position and visibility from the hot-spot state every frame, and MOnDestroy takes the
 * nodes off the den's lists again.
 */
#include "dens/HotSpotItem.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/DenDefs.h"
#include "dens/DenAI.h"
#include "dens/DenAI_NavPoint.h"
#include "world/DenAccessoryDataObject.h"
#include "dens/DenItem.h"
#include "dens/DenItemManager.h"
#include "dens/DenManager.h"
#include "dens/HotSpotLocation.h"
#include "dens/HotSpotManager.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "model/ItemRecords.h"
#include "util/CoreTransformExtensions.h"
#include "util/SharedUtils.h"
#include "world/Interactable.h"

namespace {

std::string HotSpotLower(std::string text) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII names.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Depth-first, the node itself first.
void CollectNamed(Engine::Transform* node, const std::string& word, std::vector<Engine::Ref<Engine::Transform>>& out) {
  // Only the node name is lowered, so the word must be passed in lower case: "Wallpaper_Left"
  // matches "wallpaper".
  if (HotSpotLower(node->gameObject()->name()).find(word) != std::string::npos) out.emplace_back(node);
  for (int32_t i = 0; i < node->childCount(); ++i) CollectNamed(node->GetChild(i), word, out);
}

// Unlike CollectNamed this match is case-sensitive, and a matching node without a box collider is
// passed over while its children are still searched.
void CollectDetectionBoxes(Engine::Transform* node, std::vector<Engine::BoxCollider*>& out) {
  if (node->gameObject()->name().find("itemdetection") != std::string::npos)
    if (auto* box = node->gameObject()->GetComponent<Engine::BoxCollider>()) out.push_back(box);
  for (int32_t i = 0; i < node->childCount(); ++i) CollectDetectionBoxes(node->GetChild(i), out);
}

void AddSurfaces(std::vector<Engine::Ref<Engine::GameObject>>& surfaces, const std::vector<Engine::Ref<Engine::Transform>>& nodes) {
  for (const auto& node : nodes)
    if (node) surfaces.emplace_back(node->gameObject());
}

// Every equal entry is erased, so a node listed twice is gone after one call.
void RemoveSurfaces(std::vector<Engine::Ref<Engine::GameObject>>& surfaces,
                    const std::vector<Engine::Ref<Engine::Transform>>& nodes) {
  for (const auto& node : nodes)
    if (node) std::erase(surfaces, Engine::Ref<Engine::GameObject>(node->gameObject()));
}

}  // namespace

// The order matters: SetAI reads hotSpotLocation, so the location is stored first, and the record
// has been moved from, so later lines use the member. Without a coroutine runner the item is set
// up but gets no model.
void HotSpotItem::Setup(const DenAccessoryDataObject* data, std::shared_ptr<PurchasedItemInfo> record,
                        HotSpotLocation* location) {
  hotSpotItemInfo = std::move(record);
  hotSpotLocation = location;
  if (data && data->aiAgentInfo.agentType != DenAIAgentType::NONE) SetAI(data->aiAgentInfo);
  if (location) location->SetCurrentHotSpotInfo(hotSpotItemInfo);
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(LoadModel(Engine::Ref<HotSpotItem>(this)));
}

void HotSpotItem::SetAI(const DenAIAgentInfo& info) {
  denAI = gameObject()->AddComponent<DenAI>();
  denAI->Setup(info, hotSpotLocation.get());
}

// Called every frame, so it acts only when the agent's state really differs.
void HotSpotItem::ActivateDenAI(bool active) {
  if (DenAI* agent = denAI.get(); agent && agent->enabled() != active) agent->SetEnabled(active);
}

// Static with a Ref to the item, because the runner may resume it after the item is destroyed.
// That is why self is tested again after each yield before it is used.
Engine::Routine HotSpotItem::LoadModel(Engine::Ref<HotSpotItem> self) {
  if (!self) co_return;
  while (!self->gameObject()->activeInHierarchy()) {
    co_yield nullptr;
    if (!self) co_return;
  }
  const std::string name = self->gameObject()->name();
  if (!self->hotSpotItemInfo) {
    Dbg::LogError("NULL HotspotItemInfo for " + name);
    co_return;
  }
  auto def = std::dynamic_pointer_cast<DenAccessoryDef>(self->hotSpotItemInfo->def);
  if (!def) {
    Dbg::LogError("NULL _denAccessoryDef for " + name);
    co_return;
  }
  // The result sits in a shared holder so that the load callback has a valid place to write, even
  // if this coroutine is gone by then.
  auto loaded = std::make_shared<Engine::Ref<Engine::GameObject>>();
  {
    Engine::Routine load = Interactable::GetDenAccessoryModel(
        def, Engine::Ref<Engine::GameObject>(self->gameObject()), [loaded](Engine::GameObject* m) { *loaded = m; });
    co_yield std::move(load);
  }
  if (!self) co_return;
  if (!loaded->get()) {
    Dbg::LogError("cLoadedObject is NULL - Breaking");
    co_return;
  }
  // The loaded object serves as a template: name, colours and parent are set on the instance only.
  Engine::GameObject* model = Engine::GameObject::Instantiate(*loaded->get());
  if (!model) {
    Dbg::LogError("gInstancedObject is NULL - Breaking");
    co_return;
  }
  // Parks the instance far below the den while it is being coloured and has no parent yet.
  model->transform()->SetPositionAndRotation({0, -10000, 0}, Engine::Quaternion::identity());
  if (const auto* colored = dynamic_cast<const IColoredItemInfo*>(self->hotSpotItemInfo.get()))
    SharedUtils::ChangeColor(model, colored->color1DefID(), colored->color2DefID(), colored->color3DefID(),
                             colored->color4DefID());
  model->SetName(def->defName);
  model->transform()->SetParent(self->transform(), false);
  // SetParent with false keeps the local values, so without this reset the model would stay 10000
  // units below the item.
  model->transform()->SetLocalPositionAndRotation({0, 0, 0}, Engine::Quaternion::identity());
  CoreTransformExtensions::SplitAllMaterials(model->transform());
  self->_model = model;
  Interactable::DestroyMeshCollider(self->gameObject());
  Interactable::DestroyBoxCollider(self->gameObject());
  // Has to follow the parenting, since the search for surface nodes starts at this item's
  // transform.
  self->SetWallpaperAndFlooring();
  DBG_LOG("#Den# Hot-spot item " + def->defName + " stands at " +
          (self->hotSpotLocation ? self->hotSpotLocation->hotSpotLocationDefID : std::string("none")));
  if (GlobalChartData::GetBoolWithDefID("37702", false)) {
    // The new model's colliders join the physics world on the next frame.
    co_yield nullptr;
    if (!self) co_return;
    self->ClearDenItemsFromLocation();
  }
}

// Without a den manager the nodes are still remembered, but they join no list and keep their own
// textures. With one, they are listed for later changes and at once given the covering data the
// den item manager holds now.
void HotSpotItem::SetWallpaperAndFlooring() {
  _wallpaper.clear();
  _flooring.clear();
  CollectNamed(transform(), "wallpaper", _wallpaper);
  CollectNamed(transform(), "flooring", _flooring);
  DenManager* den = DenManager::instance();
  if (!den) return;
  AddSurfaces(den->DenWalls, _wallpaper);
  AddSurfaces(den->DenFloors, _flooring);
  SetTextureOnSceneObject(_wallpaper, DenItemManager::wallpaperData.get());
  SetTextureOnSceneObject(_flooring, DenItemManager::flooringData.get());
}

void HotSpotItem::SetTextureOnSceneObject(const std::vector<Engine::Ref<Engine::Transform>>& nodes,
                                          const DenAccessoryDataObject* data) {
  // No covering data means the model keeps the texture it came with.
  if (!data) return;
  Engine::Texture* texture = dynamic_cast<Engine::Texture*>(data->asset.get());
  for (const auto& node : nodes) {
    if (!node) continue;
    auto* renderer = node->gameObject()->GetComponent<Engine::Renderer>();
    if (!renderer) return;
    for (Engine::Material* material : renderer->materials()) {
      material->SetMainTexture(nullptr);
      material->SetMainTexture(texture);
    }
  }
}

// Works in two passes, because removing an item inside the loop could alter the list being walked.
// An item touching two detection boxes is collected once and so removed once.
void HotSpotItem::ClearDenItemsFromLocation() {
  std::vector<Engine::BoxCollider*> boxes;
  CollectDetectionBoxes(transform(), boxes);
  std::vector<Engine::Ref<DenItem>> found;
  for (Engine::BoxCollider* box : boxes) {
    const Engine::Bounds area = box->bounds();
    for (const auto& item : DenItemManager::denItems()) {
      Engine::BoxCollider* itemBox = item ? item->boxCollider() : nullptr;
      if (!itemBox || !area.Intersects(itemBox->bounds())) continue;
      if (std::find(found.begin(), found.end(), item) == found.end()) found.push_back(item);
    }
  }
  for (const auto& item : found)
    if (item) DenItemManager::RemoveDenItem(item.get(), true);
}

void HotSpotItem::MUpdate() {
  ManagedBehaviour::MUpdate();
  HotSpotManager* manager = HotSpotManager::instance();
  using State = HotSpotManager::EHotSpotState;
  const State state = manager ? manager->hotSpotState : State::NONE;
  // The agent runs only outside hot-spot editing; a missing manager counts as NONE and so leaves
  // it running.
  ActivateDenAI(state == State::NONE);
  HotSpotLocation* location = hotSpotLocation.get();
  // While editing, the item is put back on its spawn point every frame, which undoes any distance
  // its agent had walked. In state NONE the position is left alone.
  if (state != State::NONE && location && location->spawnLocation)
    transform()->SetPositionAndRotation(location->spawnLocation->position(), location->spawnLocation->rotation());
  // Visible unless a case below says otherwise. In the zone state all items of the current zone
  // show. In the location state only the item whose record the location currently holds shows: if
  // that is inventory id 42, an item with id 41 at the same location is hidden, and with no
  // current record every item there is.
  bool visible = true;
  if (manager && location && state == State::HOTSPOT_ZONE) {
    visible = manager->currentHotSpotZone.get() == location->hotSpotZone.get();
  } else if (manager && location && state == State::HOTSPOT_LOCATION) {
    const auto& current = location->currentHotspotItemInfo;
    visible = manager->currentHotSpotZone.get() == location->hotSpotZone.get() &&
              manager->currentHotSpotLocation.get() == location && current && hotSpotItemInfo &&
              current->invId == hotSpotItemInfo->invId;
  }
  // Only the model is switched, not this object, so a hidden item keeps getting updates and can
  // show itself again. Before the load has finished there is no model and nothing happens.
  if (Engine::GameObject* shown = _model.get(); shown && shown->activeSelf() != visible) shown->SetActive(visible);
}

void HotSpotItem::LeaveDenSurfaces() {
  DenManager* den = DenManager::instance();
  if (!den) return;
  RemoveSurfaces(den->DenWalls, _wallpaper);
  RemoveSurfaces(den->DenFloors, _flooring);
}

// The surfaces leave the den's lists before the base class tears down; otherwise later wallpaper
// and flooring changes would still walk entries of a removed item.
void HotSpotItem::MOnDestroy() {
  LeaveDenSurfaces();
  ManagedBehaviour::MOnDestroy();
}
