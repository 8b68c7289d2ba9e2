#pragma once
// The den room, den music and den pet drawers of the decorating window, least forms: each keeps
// whether the decorating window has it open and counts its openings; the pets drawer also keeps
// its menu's tween state ("UI_Window_DenCustomize_DenItemDrag" forward while a den item is
// dragged). The music drawer takes a tapped song tile (ClickedMusic, in UI_DenItem.cpp): it logs
// "den_music_changed" ("den_id", "old_music_id", "new_music_id") when the song differs from the
// one selected before and selects the tile. The den room drawer is a part of the decorating
// window's template: while open it shows its group and lists the player's den rooms in its grid,
// one den room tile each (UI_Btn_DenSelectItem), and empties the grid when closed. No songs are
// listed; no music is switched.
#include <cstdint>
#include <memory>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class PageSystemInfo;
class UI_DenMusicItem;
class UI_DenPet;
namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

struct DenDrawerWindow {
  bool open = false;
  int32_t openings = 0;
  void Open() {
    if (!open) ++openings;
    open = true;
  }
  void Close() { open = false; }
};

class UI_Window_DenSelection : public ManagedBehaviour {
  KVRT_TYPE(UI_Window_DenSelection, ManagedBehaviour, "UI_Window_DenSelection")
  KVRT_MEMBERS(UI_Window_DenSelection)

 public:
  UI_Window_DenSelection() = default;
  UI_Window_DenSelection(const UI_Window_DenSelection& other);
  ~UI_Window_DenSelection() override;
  inline static DenDrawerWindow window;
  // Shown while the drawer is open.
  Engine::Ref<Engine::GameObject> groupDenRooms;
  Engine::Ref<Engine::Transform> pageSystemParent;
  Engine::Ref<Engine::GameObject> denRoomTemplate;
  // Follows `window`: opening lists the den rooms, closing empties the grid.
  void MUpdate() override;
  // The decorating window going away closes the drawer: the next window starts closed.
  void MOnDisable() override;
  bool listed() const { return _listed; }

 private:
  std::shared_ptr<PageSystemInfo> _pageSystemInfo;
  bool _listed = false;
};

class UI_Window_DenMusic {
 public:
  inline static DenDrawerWindow window;
  static void ClickedMusic(UI_DenMusicItem* tile);
  static Engine::Ref<UI_DenMusicItem> selectedTile;
};

// The pets drawer is a part of the decorating window's template too: while open it shows its group
// and lists the player's pets, less the current primary and secondary pets, last first, one pet
// tile each (UI_DenPet); every frame a tile is marked while its pet stands in the den. A tile's
// tap (ClickedPet): a pet on an expedition only shows the expedition popup; a pet in the den is
// taken out ("den_pet_removed", recorded); else, when the den has room for a pet, "den_pet_added"
// is logged and the pet is put out (not dragged). Both events carry "den_id" and "den_pet_id".
class UI_Window_DenPets : public ManagedBehaviour {
  KVRT_TYPE(UI_Window_DenPets, ManagedBehaviour, "UI_Window_DenPets")
  KVRT_MEMBERS(UI_Window_DenPets)

 public:
  UI_Window_DenPets() = default;
  UI_Window_DenPets(const UI_Window_DenPets& other);
  ~UI_Window_DenPets() override;
  inline static DenDrawerWindow window;
  // A pet tile's tap; its pet's inventory id is kept (0: none yet).
  static void ClickedPet(UI_DenPet* tile);
  inline static int32_t tappedPetInvId = 0;
  // The pet drawer's menu tweened out while a den item is dragged.
  inline static bool menuOut = false;
  static void TweenMenuOut(bool out) { menuOut = out; }
  // Shown while the drawer is open.
  Engine::Ref<Engine::GameObject> groupPets;
  Engine::Ref<Engine::Transform> pageSystemParent;
  Engine::Ref<Engine::GameObject> petTemplate;
  // Follows `window` (opening lists the pets, closing empties the grid) and marks the tiles.
  void MUpdate() override;
  void MOnDisable() override;
  bool listed() const { return _listed; }

 private:
  std::shared_ptr<PageSystemInfo> _pageSystemInfo;
  bool _listed = false;
};

// Back to closed drawers (the client's reset, tests).
inline void ResetDenDrawerWindows() {
  UI_Window_DenSelection::window = {};
  UI_Window_DenMusic::window = {};
  UI_Window_DenMusic::selectedTile = nullptr;
  UI_Window_DenPets::window = {};
  UI_Window_DenPets::menuOut = false;
  UI_Window_DenPets::tappedPetInvId = 0;
}
