#pragma once
// The fossil machine: a press without a fossil (den item "70485") opens highlight "71572"; with
// fossils it opens the item chooser over them, and a chosen fossil is traded in ("fex" with its
// inventory id), after the shop warning "57566" when it is listed in the player's shop (no sends
// nothing and keeps the chooser open). Threads: main thread only.
#include <memory>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class InventoryItemInfo;
namespace Engine {
class GameObject;
}

class FossilExchange : public ManagedBehaviour {
  KVRT_TYPE(FossilExchange, ManagedBehaviour, "FossilExchange")
  KVRT_MEMBERS(FossilExchange)

 public:
  static constexpr const char* kFossilDef = "70485";
  static constexpr const char* kNoFossilHighlight = "71572";
  static constexpr const char* kShopWarning = "57566";

  FossilExchange() = default;
  FossilExchange(const FossilExchange& other)
      : ManagedBehaviour(other), groupButton(other.groupButton), button(other.button), actorClose(other.actorClose) {}

  Engine::Ref<Engine::GameObject> groupButton, button;
  bool actorClose = false;

  bool hadFossil() const { return _hadFossil; }
  void BtnClicked_Exchange();
  void OnFossilChosen(const std::shared_ptr<InventoryItemInfo>& fossil);

 private:
  static void Exchange(const std::shared_ptr<InventoryItemInfo>& fossil);
  bool _hadFossil = false;
};
