#pragma once
// The wishing well's in-world button, least form: a tap while its well is set and no wish builder
// exists starts a wish at the well and plays the well's `petCoinSelect`. No button is drawn; its
// press comes from the scene's touch binding.
#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class WishingWell;

class UI_InteractiveButtonWishBuilder : public ManagedBehaviour {
  KVRT_TYPE(UI_InteractiveButtonWishBuilder, ManagedBehaviour, "UI_InteractiveButtonWishBuilder")
  KVRT_MEMBERS(UI_InteractiveButtonWishBuilder)

 public:
  UI_InteractiveButtonWishBuilder() = default;
  UI_InteractiveButtonWishBuilder(const UI_InteractiveButtonWishBuilder& other)
      : ManagedBehaviour(other), wishingWell(other.wishingWell) {}

  Engine::Ref<WishingWell> wishingWell;

  void OnTapped();
};
