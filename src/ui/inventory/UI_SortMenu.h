#pragma once
// The sort bar of an item list, least form: the list kind it was given last (`menuType`) and how
// often it was given one.
#include <cstdint>

#include "core/ManagedBehaviour.h"

class UI_SortMenu : public ManagedBehaviour {
  KVRT_TYPE(UI_SortMenu, ManagedBehaviour, "UI_SortMenu")

 public:
  enum class Type : int32_t {
    Recycle = 0,
    Shop = 1,
    Accessories = 2,
    DenItems = 3,
    Pets = 4,
    Avatars = 5,
    PetAccessories = 6,
    DensAndDenMusic = 7,
  };
  UI_SortMenu() = default;
  UI_SortMenu(const UI_SortMenu& other) = default;
  void SetMenuType(Type type) {
    menuType = type;
    ++typeChanges;
  }
  Type menuType = Type::Recycle;
  int32_t typeChanges = 0;
};
