// The den's wall and floor surfaces: wallpaper and flooring data objects put on them.
#include <string>
#include <utility>

#include "core/logging/Dbg.h"
#include "data/defs/DenDefs.h"
#include "world/DenAccessoryDataObject.h"
#include "dens/DenItemManager.h"
#include "dens/DenManager.h"
#include "dens/HotSpotLocation.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/Texture2D.h"
#include "model/DenAccessoryInfo.h"
#include "model/PurchasedItemInfo.h"
#include "util/SharedUtils.h"
#include "world/MaterialExtensions.h"

namespace {

constexpr const char* kAnimatedStripBundle = "75880";

// The order of the tests decides the path: a data object flagged both animated and custom takes
// the animated one. In the plain path the record serves only for its scroll speed, so a null
// record is accepted there.
void ApplyToSurfaces(const std::vector<Engine::Ref<Engine::GameObject>>& surfaces, DenAccessoryDataObject& data,
                     const std::shared_ptr<DenAccessoryInfo>& record) {
  if (data.isAnimatedTexture) DenManager::UpdateSurfaceMaterialsForAnimation(surfaces, &data, record);
  else if (data.isCustomMaterial) DenManager::UpdateSurfaceMaterialsWithCustomMaterial(surfaces, data);
  else DenManager::UpdateSurfaceMaterials(surfaces, data, record.get());
}

}  // namespace

// Null both without a manager and with a manager whose texture is not set, so a caller has to
// handle null even while a den is loaded.
Engine::Texture2D* DenManager::UnmoderatedTexture() {
  const DenManager* manager = instance();
  return manager ? manager->unmoderatedTexture.get() : nullptr;
}

// The den item manager gets the data object before the null test, so it receives null too, and it
// is told even when no den manager exists. Only the walls depend on both the manager and the data.
void DenManager::ChangeWallpaper(DenAccessoryDataObject* data, const std::shared_ptr<DenAccessoryInfo>& record) {
  if (DenItemManager::instance()) DenItemManager::SetWallpaperTexture(data);
  const DenManager* manager = instance();
  if (!manager || !data) return;
  ApplyToSurfaces(manager->DenWalls, *data, record);
}

// The same order as for wallpaper: the item manager first, then the floor objects if there is a
// manager and data.
void DenManager::ChangeFlooring(DenAccessoryDataObject* data, const std::shared_ptr<DenAccessoryInfo>& record) {
  if (DenItemManager::instance()) DenItemManager::SetFlooringTexture(data);
  const DenManager* manager = instance();
  if (!manager || !data) return;
  ApplyToSurfaces(manager->DenFloors, *data, record);
}

// A missing record, or one whose def is not a DenAccessoryDef, gives zero rather than "leave
// unchanged". The zero is written to the materials as well, so a still covering stops the scroll
// left by a scrolling one.
Engine::Vector2 DenManager::SetUVScroll(const DenAccessoryInfo* record) {
  const auto* def = record ? dynamic_cast<const DenAccessoryDef*>(record->def.get()) : nullptr;
  if (!def || (def->uvScrollSpeed.x == 0 && def->uvScrollSpeed.y == 0)) return {0, 0};
  return def->uvScrollSpeed;
}

void DenManager::UpdateSurfaceMaterials(const std::vector<Engine::Ref<Engine::GameObject>>& surfaces,
                                        const DenAccessoryDataObject& data, const DenAccessoryInfo* record) {
  const Engine::Vector2 speed = SetUVScroll(record);
  // An asset that is not a texture becomes null here. The surfaces then keep their main texture
  // but still take the scroll speed and frame animation.
  auto* texture = dynamic_cast<Engine::Texture*>(data.asset.get());
  for (const auto& surface : surfaces) UpdateSurfaceObjectMaterial(surface.get(), data, texture, speed, nullptr);
}

// An asset that is not a material gives a null replacement, which makes the surface drop its
// second material instead of gaining one. The zero scroll passed on is not written when the data
// is flagged custom, since the per-surface step skips it.
void DenManager::UpdateSurfaceMaterialsWithCustomMaterial(const std::vector<Engine::Ref<Engine::GameObject>>& surfaces,
                                                          const DenAccessoryDataObject& data) {
  const auto* material = dynamic_cast<const Engine::Material*>(data.asset.get());
  for (const auto& surface : surfaces) UpdateSurfaceObjectMaterial(surface.get(), data, nullptr, {0, 0}, material);
}

// The surfaces change only when the bundle callback runs. Until then they keep their present look,
// and texture and scroll speed are those read at the time of this call.
void DenManager::UpdateSurfaceMaterialsForAnimation(const std::vector<Engine::Ref<Engine::GameObject>>& surfaces,
                                                    DenAccessoryDataObject* data,
                                                    const std::shared_ptr<DenAccessoryInfo>& record) {
  if (!data) return;
  const Engine::Vector2 speed = SetUVScroll(record.get());
  Engine::Ref<Engine::Texture> texture = dynamic_cast<Engine::Texture*>(data->asset.get());
  Engine::Ref<DenAccessoryDataObject> strip = data;
  // The holder gives the loaded model a parent for the time of the load and is destroyed at the
  // end of the callback, whether or not a material was found.
  Engine::GameObject* holder = Engine::GameObject::Create("DenAnimatedSurface");
  Engine::Ref<Engine::GameObject> keep = holder;
  // Everything is captured by value because the callback may run after this call has returned. The
  // surface list is therefore a snapshot: a surface added to the den during the load is not
  // covered by this run.
  SharedUtils::DownloadBundle(
      kAnimatedStripBundle, holder->transform(), [surfaces, strip, texture, speed, record, keep](Engine::GameObject* loaded) {
        auto* renderer = loaded ? loaded->GetComponent<Engine::Renderer>() : nullptr;
        Engine::Material* material = renderer ? renderer->sharedMaterial() : nullptr;
        if (!material) {
          Dbg::LogError(std::string("Den animated strip ") + kAnimatedStripBundle +
                        " gave no material: the surfaces stay as they are");
        } else if (strip) {
          for (const auto& surface : surfaces) {
            UpdateSurfaceObjectMaterial(surface.get(), *strip, texture.get(), speed, material);
            if (surface && record)
              SharedUtils::ChangeColor(surface.get(), record->color1DefID(), record->color2DefID(),
                                       record->color3DefID(), record->color4DefID());
          }
          DBG_LOG("#Den# Animated strip " + std::string(kAnimatedStripBundle) + " on " +
                  std::to_string(surfaces.size()) + " surfaces");
        }
        // Each surface holds its own copy of the strip's material: the loaded model is not kept.
        if (keep) Engine::Object::Destroy(keep.get());
      });
}

// Settles the material list first, then writes to each material left in it. A surface with {A, old
// strip} given replacement M ends with {A, copy of M}, and a later plain covering brings it back
// to {A}, so repeated changes never pile up materials.
void DenManager::UpdateSurfaceObjectMaterial(Engine::GameObject* surface, const DenAccessoryDataObject& data,
                                             Engine::Texture* texture, Engine::Vector2 scrollSpeed,
                                             const Engine::Material* replacement) {
  if (!surface) return;
  auto* renderer = surface->GetComponent<Engine::Renderer>();
  if (!renderer) {
    Dbg::LogError("Den Surface, " + surface->name() + ", does not have a Renderer");
    return;
  }
  if (replacement) {
    Engine::Material* own = renderer->materialAt(0);
    // The copy keeps the writes below, and the colours set afterwards, on this surface alone
    // instead of on the material shared with the source model.
    renderer->SetMaterials({own, Engine::Asset::Make<Engine::Material>(*replacement)});
  } else if (renderer->materialCount() > 1) {
    renderer->SetMaterials({renderer->materialAt(0)});
  }
  // With a replacement this covers both slots, so the surface's own material gets the texture and
  // scroll of the strip as well.
  for (Engine::Material* material : renderer->materials()) {
    if (!material) continue;
    if (texture) {
      material->SetMainTexture(nullptr);
      material->SetMainTexture(texture);
    }
    // A custom material keeps its authored scroll and animation settings. The texture is handled
    // above this test, so an animated data object that is also flagged custom still gets its
    // texture.
    if (data.isCustomMaterial) continue;
    // The keyword is switched on even for zero speed, so the two values written next replace
    // whatever speed was there before.
    if (!material->IsKeywordEnabled("UVSCROLL_ON")) material->EnableKeyword("UVSCROLL_ON");
    material->SetFloat("_UVScrollSpeedX", scrollSpeed.x);
    material->SetFloat("_UVScrollSpeedY", scrollSpeed.y);
    MaterialExtensions::SetFrameAnimationFromDenAccessoryData(material, data);
  }
}

// --- hot-spot wallpaper and flooring coverings ---

std::string DenManager::GetKey(const HotSpotLocationWallpaperFlooring& location) {
  // Any type other than Flooring counts as wallpaper. A flooring location with index 2 gives
  // "hotspotFlooring2", so a wall and a floor of the same index stay apart.
  const bool flooring = location.type == HotSpotLocationWallpaperFlooring::Type::Flooring;
  return std::string("hotspot") + (flooring ? "Flooring" : "Wallpaper") + std::to_string(location.denWallpaperOrFlooringIndex);
}

DenManager::WallpaperOrFlooringMetaData DenManager::GetWallpaperOrFlooringMetaData(
    const HotSpotLocationWallpaperFlooring& location) {
  const std::string key = GetKey(location);
  // The setter keeps at most one entry per key, so the first match is the only one.
  for (const auto& [stored, value] : hotSpotCoverings_)
    if (stored == key) return value;
  return {};
}

void DenManager::SetWallpaperOrFlooringMetaData(const HotSpotLocationWallpaperFlooring& location,
                                                const std::shared_ptr<PurchasedItemInfo>& record, bool /*batching*/) {
  const std::string key = GetKey(location);
  // Erasing before the null test does two jobs: a null record clears the location, and a new
  // record replaces the old entry instead of standing behind it, where the lookup would not reach
  // it.
  std::erase_if(hotSpotCoverings_, [&key](const auto& entry) { return entry.first == key; });
  if (!record) return;
  WallpaperOrFlooringMetaData value;
  // Only id, def and colours are filled from the record; the image id stays "-1" and approved
  // stays false.
  value.id = record->invId;
  value.defId = record->def ? record->def->defID : "-1";
  // A record without colour support leaves the colours unset, which differs from four empty
  // strings.
  if (const auto* colored = dynamic_cast<const IColoredItemInfo*>(record.get()))
    value.colors = std::array<std::string, 4>{colored->color1DefID(), colored->color2DefID(), colored->color3DefID(),
                                              colored->color4DefID()};
  hotSpotCoverings_.emplace_back(key, std::move(value));
}
