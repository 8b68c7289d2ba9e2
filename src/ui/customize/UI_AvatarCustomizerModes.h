#pragma once
// The customizer's mode switch, mode buttons, menus and per-frame duties, least form: the modes
// set, in order (`modes`), and the need-pet popups refused pet modes asked for (`needPetPopups`).
// A mode switch sets the mode and tells the clothing window; no views, buttons, tweens, badges,
// toggles, tabs, close-up view or emote bubble follow.
#include <cstdint>
#include <vector>

// UI_AvatarCustomizer.Mode.
enum class CustomizerMode : int32_t { None = -1, Avatar = 0, Pet = 1, Pet_Nurturing = 2, Pet_Secondary = 3, FPE = 4 };
// UI_Window_AvatarClothing.Menu: the customizer's start menu and the clothing window's bottom menu.
enum class ClothingMenu : int32_t { NONE = -1, Clothing = 0, Switch = 1, Outfits = 2, Potions = 4, Crafting = 6, Hide = 7 };

struct CustomizerModeCalls {
  std::vector<CustomizerMode> modes;
  int32_t needPetPopups = 0;
};
