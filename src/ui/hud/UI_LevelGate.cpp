/*
 * Builds and drives the flying icon of a level gate. Create copies the template, places it at the
 * gate and hands the gate to Setup, which stores it for the later press. At start a routine loads
 * the icon's texture through the object cache, independently of the gate. A press asks the local
 * avatar's mover to make the transition.
 */
#include "ui/hud/UI_LevelGate.h"

#include <memory>

#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "content/cache/CoreObjectCacheManager.h"
#include "core/logging/Dbg.h"
#include "data/charts/ImageChartData.h"
#include "data/defs/ImageDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "world/LevelGate.h"

Engine::MemberTable UI_LevelGate::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_LevelGate>("UI_LevelGate")
      .Base<UI_InteractiveButton>()
      .Field("imageChartID", &UI_LevelGate::imageChartID)
      .Field("image", &UI_LevelGate::image)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_LevelGate);

UI_LevelGate* UI_LevelGate::Create(const Engine::GameObject& iconTemplate, LevelGate* gate, Engine::Transform* parent) {
  if (!gate) return nullptr;
  Engine::GameObject* icon = Engine::GameObject::Instantiate(iconTemplate, parent, false);
  if (!icon) return nullptr;
  icon->SetName("LevelGateUI: " + gate->levelDefId());
  // The gate's attach point is preferred, with the gate's own transform as fallback; Setup makes
  // the same choice for the `button` child.
  Engine::Transform* at = gate->flyingIconAttach ? gate->flyingIconAttach.get() : gate->transform();
  icon->transform()->SetPositionAndRotation(at->position(), Engine::Quaternion::identity());
  // Shrinks widget-sized content to world size: something 200 units wide becomes 200 * 0.005 = 1
  // unit in the parent's space.
  icon->transform()->SetLocalScale({0.005f, 0.005f, 0.005f});
  UI_LevelGate* button = icon->GetComponent<UI_LevelGate>();
  if (!button) {
    Dbg::LogError("The flying icon template " + iconTemplate.name() + " has no UI_LevelGate");
    // The copy already exists at this point, so it is destroyed rather than left in the scene
    // without a behaviour.
    Engine::Object::Destroy(icon);
    return nullptr;
  }
  button->activationDistance = gate->flyingIconActivationDistance;
  button->Setup(gate);
  return button;
}

void UI_LevelGate::Setup(LevelGate* inLevelGate) {
  // Stored before the checks, so a null gate clears the old one and a missing `button` child still
  // leaves the press working.
  _levelGate = inLevelGate;
  if (!inLevelGate || !button) return;
  Engine::Transform* at = inLevelGate->flyingIconAttach ? inLevelGate->flyingIconAttach.get() : inLevelGate->transform();
  button->transform()->SetPosition(at->position());
}

void UI_LevelGate::MStart() {
  UI_InteractiveButton::MStart();
  StartCoroutine(LoadImage(Engine::Ref<UI_LevelGate>(this)));
}

Engine::Routine UI_LevelGate::LoadImage(Engine::Ref<UI_LevelGate> self) {
  std::shared_ptr<ImageDef> def = self ? ImageChartData::GetDefWithDefID(self->imageChartID, false) : nullptr;
  CoreObjectCacheManager* cache = CoreObjectCacheManager::coreInstance();
  // `def` is null when the button is gone, so this test also covers the use of `self` below.
  if (!def || !cache) co_return;
  // The answer lands in a holder the routine shares: a stop during the load frees nothing it writes.
  auto loaded = std::make_shared<Engine::Ref<Engine::Texture2D>>();
  co_yield cache->GetCachedObject<Engine::Texture2D>(def->bundleID, self->gameObject(), BundleLoadType::LoadAsset,
                                                     BundleQueue::UI, [loaded](Engine::Texture2D* t) { *loaded = t; });
  // The button may go during the load, and a load that gives no texture leaves the holder empty;
  // either way the image keeps what it had.
  if (!self || !*loaded || !self->image) co_return;
  self->image->SetMainTexture(loaded->get());
}

void UI_LevelGate::BtnClicked_LevelGate() {
  Avatar_Local* local = Avatar_Local::instance();
  Actor_Mover_World* mover = local ? local->Mover() : nullptr;
  LevelGate* gate = _levelGate.get();
  // The press does nothing without a local avatar that has a mover, or when the gate is gone or
  // has no attach point.
  if (!mover || !gate || !gate->flyingIconAttach) return;
  mover->TransitionToLevelGate(gate);
}
