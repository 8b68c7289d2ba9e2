#pragma once
// The store entry button of a world store, least form: once started it finds the store manager
// among its parents and spawns the window manager's enter-store button under itself; a press of
// that button closes all windows and asks the store to open (`presses` counts them). No icon,
// no click timer, no 3D stores, no membership-days checks.
#include <cstdint>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class StoreManager2D;
namespace Engine {
class GameObject;
}

class UI_EnterStoreButton : public ManagedBehaviour {
  KVRT_TYPE(UI_EnterStoreButton, ManagedBehaviour, "UI_EnterStoreButton")
  KVRT_MEMBERS(UI_EnterStoreButton)

 public:
  UI_EnterStoreButton() = default;
  UI_EnterStoreButton(const UI_EnterStoreButton& other) : ManagedBehaviour(other) {}

  StoreManager2D* storeManager2D() const;
  Engine::GameObject* EnterStoreButton() const { return _enterStoreButton.get(); }
  void BtnClicked_EnterStore();
  int32_t presses = 0;

 protected:
  void MStart() override;

 private:
  Engine::Ref<StoreManager2D> _storeManager2D;
  Engine::Ref<Engine::GameObject> _enterStoreButton;
};
