/*
 * Answers layer indices and masks by name, asking Engine::LayerMask on first use and a per-name
 * cache afterwards. Each named accessor forwards to its CachedLayer, whose Get fills the index and
 * the mask separately. The first missing name noticed under a live runtime registers one frame
 * service, whose OnRuntimeDestroyed lets missing names be looked up again in the next runtime.
 * ResetCache forgets everything looked up.
 */
#include "util/GetLayer.h"

#include <string_view>

#include "engine/Physics.h"
#include "engine/Runtime.h"

namespace {

// Also the index that means no such layer, which is why Get needs the missing flag to tell a
// failed lookup from one not yet made.
constexpr int32_t kNotLookedUp = -1;

// Forgets the names found missing when the runtime whose settings they were missing from ends
// (a runtime's layer names never change while it runs).
struct MissingLayersForget final : Engine::FrameService {
  // True while the current runtime has the service, so that it is added once however many names
  // are missing.
  bool registered = false;
  void OnFrame() override {}
  void OnRuntimeDestroyed() override;
};
MissingLayersForget& Forget() {
  static MissingLayersForget& forget = *new MissingLayersForget;  // never destroyed: runtimes end after statics
  return forget;
}

// The cached index and mask of one layer name; a name the runtime lacks is looked up once per
// runtime.
struct CachedLayer {
  std::string_view name;
  int32_t index = kNotLookedUp;
  int32_t mask = kNotLookedUp;
  bool missing = false;

  int32_t Get(bool returnMask) {
    if (returnMask) {
      if (mask == kNotLookedUp) mask = Engine::LayerMask::GetMask({name});
      return mask;
    }
    if (index == kNotLookedUp && !missing) {
      index = Engine::LayerMask::NameToLayer(name);
      // A miss is remembered only while a runtime is alive and not ending; otherwise the index
      // stays -1 and the next call asks again.
      if (index == kNotLookedUp && Engine::Runtime::Exists() && !Engine::Runtime::Current().IsDestroying()) {
        missing = true;
        if (!Forget().registered) Engine::Runtime::Current().AddFrameService(&Forget());
        Forget().registered = true;
      }
    }
    return index;
  }
};

CachedLayer _player{"Player"};
CachedLayer _playerInteract{"PlayerInteract"};
CachedLayer _ui{"UI"};
CachedLayer _namebadgeCollision{"NamebadgeCollision"};
CachedLayer _eBook{"EBook"};
CachedLayer _touchCollision{"TouchCollision"};
CachedLayer _touchCollisionLocal{"TouchCollisionLocal"};
CachedLayer _touchCollisionPanZoom{"TouchCollisionPanZoom"};
CachedLayer _denCollision{"DenCollision"};
CachedLayer _interactableCollision{"InteractableCollision"};
CachedLayer _interactivePhysObject{"InteractivePhysObject"};
// The one entry whose accessor, DefaultCollision, is not named like its layer.
CachedLayer _defaultCollision{"Default"};
CachedLayer _fadingObject{"FadingObject"};
CachedLayer _miniGame{"MiniGame"};
CachedLayer _miniGameUI{"MiniGameUI"};
CachedLayer _ui3D{"UI3D"};
CachedLayer _keyboard{"Keyboard"};
CachedLayer _cameraCollision{"CameraCollision"};
CachedLayer _uiPopups{"UIPopups"};
CachedLayer _worldCollision{"WorldCollision"};

// ResetCache and OnRuntimeDestroyed walk this list, so a new layer must be added here too or it
// would keep stale values.
CachedLayer* const kAllLayers[] = {&_player, &_playerInteract, &_ui, &_namebadgeCollision, &_eBook,
                                   &_touchCollision, &_touchCollisionLocal, &_touchCollisionPanZoom,
                                   &_denCollision, &_interactableCollision, &_interactivePhysObject,
                                   &_defaultCollision, &_fadingObject, &_miniGame, &_miniGameUI, &_ui3D,
                                   &_keyboard, &_cameraCollision, &_uiPopups, &_worldCollision};

}  // namespace

// With returnMask false the result is the layer's index, -1 when the name is missing; with true it
// is the bit mask.
int32_t GetLayer::Player(bool returnMask) { return _player.Get(returnMask); }
int32_t GetLayer::PlayerInteract(bool returnMask) { return _playerInteract.Get(returnMask); }
int32_t GetLayer::UI(bool returnMask) { return _ui.Get(returnMask); }
int32_t GetLayer::NamebadgeCollision(bool returnMask) { return _namebadgeCollision.Get(returnMask); }
int32_t GetLayer::EBook(bool returnMask) { return _eBook.Get(returnMask); }
int32_t GetLayer::TouchCollision(bool returnMask) { return _touchCollision.Get(returnMask); }
int32_t GetLayer::TouchCollisionLocal(bool returnMask) { return _touchCollisionLocal.Get(returnMask); }
int32_t GetLayer::TouchCollisionPanZoom(bool returnMask) { return _touchCollisionPanZoom.Get(returnMask); }
int32_t GetLayer::DenCollision(bool returnMask) { return _denCollision.Get(returnMask); }
int32_t GetLayer::InteractableCollision(bool returnMask) { return _interactableCollision.Get(returnMask); }
int32_t GetLayer::InteractivePhysObject(bool returnMask) { return _interactivePhysObject.Get(returnMask); }
int32_t GetLayer::DefaultCollision(bool returnMask) { return _defaultCollision.Get(returnMask); }
int32_t GetLayer::FadingObject(bool returnMask) { return _fadingObject.Get(returnMask); }
int32_t GetLayer::MiniGame(bool returnMask) { return _miniGame.Get(returnMask); }
int32_t GetLayer::MiniGameUI(bool returnMask) { return _miniGameUI.Get(returnMask); }
int32_t GetLayer::UI3D(bool returnMask) { return _ui3D.Get(returnMask); }
int32_t GetLayer::Keyboard(bool returnMask) { return _keyboard.Get(returnMask); }
int32_t GetLayer::CameraCollision(bool returnMask) { return _cameraCollision.Get(returnMask); }
int32_t GetLayer::UIPopups(bool returnMask) { return _uiPopups.Get(returnMask); }
int32_t GetLayer::WorldCollision(bool returnMask) { return _worldCollision.Get(returnMask); }

int32_t GetLayer::MaskOfIndex(int32_t index) {
  // Keeps the low five bits so that the shift stays below 32: index 5 gives 32, 32 wraps to 1, and
  // -1 sets bit 31.
  return static_cast<int32_t>(1u << (static_cast<uint32_t>(index) & 31u));
}

// Leaves the frame service registered; a miss found later reuses it.
void GetLayer::ResetCache() {
  for (CachedLayer* layer : kAllLayers) {
    layer->index = kNotLookedUp;
    layer->mask = kNotLookedUp;
    layer->missing = false;
  }
}

namespace {
// Found indices and masks stay cached across runtimes; only the misses are dropped. Clearing
// registered makes the next miss add the service to the new runtime. Defined after kAllLayers
// because it walks that list.
void MissingLayersForget::OnRuntimeDestroyed() {
  registered = false;
  for (CachedLayer* layer : kAllLayers) layer->missing = false;
}
}  // namespace
