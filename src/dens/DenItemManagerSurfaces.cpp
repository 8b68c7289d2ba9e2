// The den item manager's wallpaper and flooring, and the finding, removing and clearing of
// placed items.
#include <algorithm>
#include <functional>
#include <string>

#include "actors/Actor_Pet.h"
#include "core/logging/Dbg.h"
#include "ui/framework/FeatureWindows.h"
#include "core/routines/GCR.h"
#include "data/defs/DenDefs.h"
#include "world/DenAccessoryDataObject.h"
#include "dens/DenItemManager.h"
#include "dens/DenManager.h"
#include "dens/HotSpotLocation.h"
#include "dens/HotSpotManager.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "model/DenAccessoryInfo.h"
#include "model/MasterpieceItemInfo.h"
#include "util/FastText.h"
#include "util/InvariantNumber.h"
#include "world/Interactable.h"

namespace {

// Callers pass the item type as a plain int32_t, so the enum values are cast once here and
// compared as integers below.
constexpr int32_t kWallpaper = static_cast<int32_t>(DenAccessoryDef::EItemType::WALLPAPER);
constexpr int32_t kFlooring = static_cast<int32_t>(DenAccessoryDef::EItemType::FLOORING);

// Null comes back for null data and also for an asset that is not a texture, because the dynamic
// cast then fails.
Engine::Texture* TextureOf(const DenAccessoryDataObject* data) {
  return data ? dynamic_cast<Engine::Texture*>(data->asset.get()) : nullptr;
}

// A record of the default def in the first colour of its first colour list.
std::shared_ptr<DenAccessoryInfo> DefaultSurfaceRecord(const std::string& defId) {
  // An empty id, or one for which Create gives no record, ends in null, and the revert methods
  // pass that null on as the surface's record.
  auto record = defId.empty() ? nullptr : DenAccessoryInfo::Create(std::string_view(defId));
  if (!record) return nullptr;
  const auto* def = dynamic_cast<const DenAccessoryDef*>(record->def.get());
  std::string first;
  // Both list levels are tested before front() is called, since front() on an empty vector is
  // undefined. If either is empty, the first colour id stays an empty string.
  if (def && !def->colorDefIDs.empty() && !def->colorDefIDs.front().empty()) first = def->colorDefIDs.front().front();
  record->SetColors(first, record->color2DefID(), record->color3DefID(), record->color4DefID());
  return record;
}

// The default surface shows: no record, no player art.
void ForgetSurface(std::shared_ptr<DenAccessoryInfo>& record, Engine::Ref<Engine::Texture>& picture,
                   std::shared_ptr<MasterpieceItemInfo>& pictureRecord) {
  // The parameters are references to the manager's own members, so this clears its state. The
  // picture has to go along with the record, because the texture getters prefer it to any data
  // object.
  record = nullptr;
  picture = nullptr;
  pictureRecord = nullptr;
}

// Without a GCR instance the routine is not handed to any runner.
void StartOnGCR(Engine::Routine routine) {
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(std::move(routine));
}

}  // namespace

namespace {

// The object cache's user of the surface data objects: the den item manager's object (the cache
// loads nothing for no user).
Engine::Ref<Engine::GameObject> DenSurfaceCacheUser() {
  DenItemManager* manager = DenItemManager::instance();
  return Engine::Ref<Engine::GameObject>(manager ? manager->gameObject() : nullptr);
}

}  // namespace

// The default surfaces load in a routine, so they may still be missing when this returns. Until
// they arrive, the texture getters can return null.
void DenItemManager::MStart() {
  SingletonManagerBase::MStart();
  SubscribeTapNothing();
  StartOnGCR(SetupWallpaperFlooring(defaultFlooring, defaultWallpaper));
}

// The ids are taken by value because the routine outlives the call that made it; references could
// dangle after the first suspension.
Engine::Routine DenItemManager::SetupWallpaperFlooring(std::string flooringDefId, std::string wallpaperDefId) {
  // Each pair ties a def id to the member that receives its data object. The loop waits for the
  // flooring before it asks for the wallpaper.
  const std::pair<std::string*, Engine::Ref<DenAccessoryDataObject>*> surfaces[] = {
      {&flooringDefId, &defaultFlooringData}, {&wallpaperDefId, &defaultWallpaperData}};
  for (const auto& [defId, slot] : surfaces) {
    const auto record = defId->empty() ? nullptr : DenAccessoryInfo::Create(std::string_view(*defId));
    // A surface without a usable default is skipped, and the other one still loads.
    if (!record) continue;
    // The holder is shared between the routine and the callback, so the callback has a valid place
    // to write whichever of them lives longer.
    auto loaded = std::make_shared<Engine::Ref<DenAccessoryDataObject>>();
    // Named before the wait: temporaries of a suspending expression are not kept whole across the
    // suspension by this compiler.
    std::function<void(DenAccessoryDataObject*)> onLoaded = [loaded](DenAccessoryDataObject* data) { *loaded = data; };
    const Engine::Ref<Engine::GameObject> user = DenSurfaceCacheUser();
    co_yield Interactable::GetDenAccessoryDataObject(record->def, user, onLoaded);
    *slot = *loaded;
  }
}

// Null is ignored, so the data already held stays in use.
void DenItemManager::SetWallpaperTexture(DenAccessoryDataObject* data) {
  if (data) wallpaperData = data;
}

void DenItemManager::SetFlooringTexture(DenAccessoryDataObject* data) {
  if (data) flooringData = data;
}

// Player art comes first, then the data set for the den, then the default. The default is used
// only while no data is set: set data whose asset is not a texture gives null, not the default.
Engine::Texture* DenItemManager::GetWallpaperTexture() {
  if (MPWallpaperTexture) return MPWallpaperTexture.get();
  return TextureOf(wallpaperData ? wallpaperData.get() : defaultWallpaperData.get());
}

Engine::Texture* DenItemManager::GetFlooringTexture() {
  if (MPFlooringTexture) return MPFlooringTexture.get();
  return TextureOf(flooringData ? flooringData.get() : defaultFlooringData.get());
}

// The id selects the kind of surface by containing "wallpaper" in any case; every other id counts
// as flooring. The first matching hot spot in list order supplies the record.
std::shared_ptr<DenAccessoryInfo> DenItemManager::GetFWHotspot(const std::string& hotspotID) {
  const bool wallpaper = FastToLower(hotspotID).find("wallpaper") != std::string::npos;
  const HotSpotManager* hotSpots = HotSpotManager::instance();
  // With no hot spots to search, the index in the id plays no part and the den's current record
  // answers.
  if (!hotSpots) return wallpaper ? currentWallpaper : currentFlooring;
  const auto wanted =
      wallpaper ? HotSpotLocationWallpaperFlooring::Type::Wallpaper : HotSpotLocationWallpaperFlooring::Type::Flooring;
  for (const auto& location : hotSpots->hotSpotLocations) {
    const auto* surface = dynamic_cast<const HotSpotLocationWallpaperFlooring*>(location.get());
    if (!surface || surface->type != wanted || !surface->currentHotspotItemInfo) continue;
    // The spot's index, written as decimal text, must occur somewhere in the id: "Wallpaper2"
    // accepts a wallpaper spot with index 2 and passes over one with index 3.
    if (hotspotID.find(Invariant::ToString(surface->denWallpaperOrFlooringIndex)) == std::string::npos) continue;
    // A spot holding some other kind of record does not end the search.
    if (auto record = std::dynamic_pointer_cast<DenAccessoryInfo>(surface->currentHotspotItemInfo)) return record;
  }
  return nullptr;
}

// The current record changes as soon as the routine runs, but the den's surface changes only after
// the data object has loaded.
Engine::Routine DenItemManager::UpdateWallpaperOrFloor(int32_t itemType, std::shared_ptr<DenAccessoryInfo> record,
                                                       std::shared_ptr<BaseDef> def, bool fromDenState) {
  // Everything below treats a type that is not flooring as wallpaper, so other types must be
  // turned away here.
  if (itemType != kWallpaper && itemType != kFlooring) co_return;
  auto& current = itemType == kFlooring ? currentFlooring : currentWallpaper;
  // The outgoing record is reported as removed before the next line overwrites it; afterwards
  // nothing here would still refer to it.
  if (current) ModifyDenState(current, nullptr, false, fromDenState, -1, "");
  current = record;
  (itemType == kFlooring ? MPFlooringTexture : MPWallpaperTexture) = nullptr;

  auto loaded = std::make_shared<Engine::Ref<DenAccessoryDataObject>>();
  // Named before the wait, as above.
  std::function<void(DenAccessoryDataObject*)> onLoaded = [loaded](DenAccessoryDataObject* data) { *loaded = data; };
  const Engine::Ref<Engine::GameObject> user = DenSurfaceCacheUser();
  co_yield Interactable::GetDenAccessoryDataObject(def, user, onLoaded);
  DenAccessoryDataObject* data = loaded->get();
  if (!data) co_return;
  const auto picture = std::dynamic_pointer_cast<MasterpieceItemInfo>(record);
  // Player art needs both one of these two def ids and a masterpiece record. Otherwise the surface
  // shows the data object's own asset, and the null picture leaves the current record as it is.
  const bool playerArt = def && (def->defID == "74049" || def->defID == "74050");
  if (!playerArt || !picture) {
    ChangeWallpaperOrFlooring(itemType, data, fromDenState, nullptr);
    co_return;
  }
  Engine::Texture* texture = picture->texture();
  if (!texture && picture->isApproved) {
    co_yield picture->DownloadImage();
    texture = picture->texture();
  }
  if (!texture && !picture->isApproved) texture = DenManager::UnmoderatedTexture();
  // The download may have suspended the routine, so the holder is tested again before anything is
  // written through the raw pointer taken earlier.
  if (!*loaded) co_return;
  // The picture becomes the data object's asset before that object is passed on to be shown.
  data->asset = texture;
  if (itemType == kFlooring) {
    MPFlooringTexture = texture;
    mpFlooringInfo_ = picture;
  } else {
    MPWallpaperTexture = texture;
    mpWallpaperInfo_ = picture;
  }
  ChangeWallpaperOrFlooring(itemType, data, fromDenState, picture);
}

void DenItemManager::ChangeWallpaperOrFlooring(int32_t itemType, DenAccessoryDataObject* data, bool fromDenState,
                                               std::shared_ptr<MasterpieceItemInfo> picture) {
  auto& current = itemType == kFlooring ? currentFlooring : currentWallpaper;
  // A null picture keeps the record that UpdateWallpaperOrFloor has already stored.
  if (picture) current = picture;
  // This reports the record as placed, the counterpart of the removal reported for the old one.
  ModifyDenState(current, nullptr, true, fromDenState, -1, "");
  if (itemType == kFlooring) {
    DenManager::ChangeFlooring(data, current);
    // Listeners are told after DenManager has received the new flooring. The wallpaper branch
    // raises no such event.
    UpdateHotSpotTextures.Invoke(nullptr);
  } else {
    DenManager::ChangeWallpaper(data, current);
  }
  DBG_LOG(std::string("#Den# ") + (itemType == kFlooring ? "Flooring " : "Wallpaper ") +
          (current && current->def ? current->def->defName : std::string("default")) + " on the den's surfaces");
}

// The order matters: the removal report needs the current record, so that record is forgotten only
// at the end. With modifyDenState false the surface still reverts, but no removal is reported.
void DenItemManager::RevertWallpaper(bool modifyDenState) {
  if (currentWallpaper && modifyDenState) ModifyDenState(currentWallpaper, nullptr, false, false, -1, "");
  const DenItemManager* manager = instance();
  defaultWallpaperInfo_ = DefaultSurfaceRecord(manager ? manager->defaultWallpaper : std::string());
  DenManager::ChangeWallpaper(defaultWallpaperData.get(), defaultWallpaperInfo_);
  ForgetSurface(currentWallpaper, MPWallpaperTexture, mpWallpaperInfo_);
  FeatureWindows::UpdateDenPlacedItemCount();
}

// Works as RevertWallpaper does, on the flooring's own members: report the removal, show the
// default, then forget the record and the player art.
void DenItemManager::RevertFlooring(bool modifyDenState) {
  if (currentFlooring && modifyDenState) ModifyDenState(currentFlooring, nullptr, false, false, -1, "");
  const DenItemManager* manager = instance();
  defaultFlooringInfo_ = DefaultSurfaceRecord(manager ? manager->defaultFlooring : std::string());
  DenManager::ChangeFlooring(defaultFlooringData.get(), defaultFlooringInfo_);
  ForgetSurface(currentFlooring, MPFlooringTexture, mpFlooringInfo_);
  FeatureWindows::UpdateDenPlacedItemCount();
}

// The search starts at the given transform and climbs, so a child part leads to the nearest item
// above it. A null transform gives null.
DenItem* DenItemManager::FindDenItem(Engine::Transform* transform) {
  for (Engine::Transform* node = transform; node; node = node->parent())
    if (auto* item = node->gameObject()->GetComponent<DenItem>()) return item;
  return nullptr;
}

DenItem* DenItemManager::RemoveDenItem(int32_t invId, bool recordChange) {
  const auto placed = std::find_if(denItems_.begin(), denItems_.end(), [invId](const Engine::Ref<DenItem>& item) {
    // Empty references and items without a record are passed over, so they can't be removed by id.
    return item && item->denAccessoryInfo && item->denAccessoryInfo->invId == invId;
  });
  if (placed == denItems_.end()) return nullptr;
  DenItem* item = placed->get();
  RemoveDenItem(item, recordChange);
  return item;
}

void DenItemManager::ClearAllDenItems(bool recordChange) {
  // The loop runs over a copy because removing an item may change denItems_, which would
  // invalidate its iterators.
  const std::vector<Engine::Ref<DenItem>> placed = denItems_;
  for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
    if (!*it) continue;
    // The pet's state is updated while its item still exists, before the removal.
    if (recordChange && (*it)->IsPet()) ModifyPetState(it->get(), false);
    RemoveDenItem(it->get(), recordChange);
  }
  // Den pets: their den items sit on or above the actors and are not in the placed list.
  for (const Engine::Ref<DenItem>& spawning : spawningPets_) {
    if (!spawning) continue;
    if (recordChange) ModifyPetState(spawning.get(), false);
    Engine::Object::Destroy(spawning->gameObject());
  }
  spawningPets_.clear();
  if (DenItemManager* manager = instance()) {
    const std::vector<Engine::Ref<Actor_Pet>> pets = manager->activePets_;
    // The list is copied and emptied before any pet is destroyed, so code that runs during the
    // destruction finds no pets listed.
    manager->activePets_.clear();
    for (auto it = pets.rbegin(); it != pets.rend(); ++it) {
      if (!*it) continue;
      DenItem* item = (*it)->gameObject()->GetComponentInParent<DenItem>();
      if (item && recordChange) ModifyPetState(item, false);
      // When an item is found, its object is destroyed, which is the actor's own or one above it;
      // a pet without an item loses just the actor's object.
      Engine::Object::Destroy(item ? item->gameObject() : (*it)->gameObject());
    }
  }
  // Clearing without recording leaves the wallpaper and flooring as they are.
  if (!recordChange) return;
  RevertFlooring(true);
  RevertWallpaper(true);
}
