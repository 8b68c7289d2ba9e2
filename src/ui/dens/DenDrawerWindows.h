#pragma once
// The den room, den music and den pet drawers of the decorating window, least forms: each keeps
// whether the decorating window has it open and counts its openings; the pets drawer also keeps
// its menu's tween state ("UI_Window_DenCustomize_DenItemDrag" forward while a den item is
// dragged). The music drawer takes a tapped song tile (ClickedMusic, in UI_DenItem.cpp): it logs
// "den_music_changed" ("den_id", "old_music_id", "new_music_id") when the song differs from the
// one selected before and selects the tile. No den rooms, songs or pets are listed; no music is
// switched.
#include <cstdint>

#include "engine/Object.h"

class UI_DenMusicItem;

struct DenDrawerWindow {
  bool open = false;
  int32_t openings = 0;
  void Open() {
    if (!open) ++openings;
    open = true;
  }
  void Close() { open = false; }
};

class UI_Window_DenSelection {
 public:
  inline static DenDrawerWindow window;
};

class UI_Window_DenMusic {
 public:
  inline static DenDrawerWindow window;
  static void ClickedMusic(UI_DenMusicItem* tile);
  static Engine::Ref<UI_DenMusicItem> selectedTile;
};

class UI_Window_DenPets {
 public:
  inline static DenDrawerWindow window;
  // The pet drawer's menu tweened out while a den item is dragged.
  inline static bool menuOut = false;
  static void TweenMenuOut(bool out) { menuOut = out; }
};

// Back to closed drawers (the client's reset, tests).
inline void ResetDenDrawerWindows() {
  UI_Window_DenSelection::window = {};
  UI_Window_DenMusic::window = {};
  UI_Window_DenMusic::selectedTile = nullptr;
  UI_Window_DenPets::window = {};
  UI_Window_DenPets::menuOut = false;
}
