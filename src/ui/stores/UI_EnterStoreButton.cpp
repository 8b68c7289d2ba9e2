/*
 * Puts a copy of the shared enter-store button under a world store and links its press to that
 * store. MStart looks up the store manager once and keeps it; if there is none it logs an error
 * but still spawns the button, whose press then just closes the windows.
 */
#include "ui/stores/UI_EnterStoreButton.h"

#include "core/logging/Dbg.h"
#include "economy/StoreManager2D.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "ui/framework/KVRTWindowManager.h"

Engine::MemberTable UI_EnterStoreButton::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_EnterStoreButton>("UI_EnterStoreButton").Build();
}
KVRT_BUNDLE_COMPONENT(UI_EnterStoreButton);

StoreManager2D* UI_EnterStoreButton::storeManager2D() const { return _storeManager2D.get(); }

void UI_EnterStoreButton::MStart() {
  ManagedBehaviour::MStart();
  _storeManager2D = gameObject()->GetComponentInParent<StoreManager2D>();
  if (!_storeManager2D) Dbg::LogError("No StoreManager found");
  KVRTWindowManager* windows = KVRTWindowManager::instance();
  Engine::GameObject* tpl = windows ? windows->uiBtnEnterStoreTemplate() : nullptr;
  if (!tpl) return;
  // A repeated start replaces the earlier copy, so buttons do not pile up.
  if (_enterStoreButton) Engine::Object::Destroy(_enterStoreButton.get());
  Engine::GameObject* copy = Engine::GameObject::Instantiate(*tpl, transform(), false);
  copy->transform()->SetLocalPosition(Engine::Vector3::zero());
  copy->transform()->SetLocalScale(Engine::Vector3::one());
  _enterStoreButton = copy;
  // The click handler holds a Ref and not `this`, so a press after the component is gone does
  // nothing.
  const Engine::Ref<UI_EnterStoreButton> self(this);
  if (auto* button = copy->GetComponentInChildren<Engine::UIButton>(true))
    button->onClick.Add([self] {
      if (UI_EnterStoreButton* b = self.get()) b->BtnClicked_EnterStore();
    });
}

void UI_EnterStoreButton::BtnClicked_EnterStore() {
  ++presses;
  // Closing comes first, so that it cannot shut a window the store opens.
  KVRTWindowManager::CloseAll(true, nullptr);
  if (StoreManager2D* store = _storeManager2D.get()) store->OpenStore();
}
