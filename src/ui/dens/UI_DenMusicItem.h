#pragma once
// The den music tiles.
//
// UI_DenMusicItem shows one owned den song (the shared item tile at 0.85, its icon 220 x 220 at
// (0, 25, 0), marked new while the HUD's new den songs hold its record). A tap hands it to the den music
// drawer, which logs "denMusicWindow is NULL" while closed. Selected, its background is
// (0, 181, 255) and the drawer's previously selected tile is unselected; else white. A tile without
// a record logs "inPurchasedItemInfo is NULL for UI_DenMusicItem", one of another kind
// "DenAudioItemInfo is NULL for UI_DenMusicItem"; both stay empty.
//
// UI_DenMusic is a plain list of such tiles: the static instance while enabled; its grid is
// repositioned once at the end of its first frame; a tapped tile becomes the current one.
#include <memory>

#include "core/ManagedBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/dens/DenDrawerTile.h"

class DenAudioDef;
class DenAudioItemInfo;
class PurchasedItemInfo;
class UI_InventoryItem;
class UI_PageSystemItem;
namespace Engine {
class GameObject;
class UIButton;
class UIGrid;
}  // namespace Engine

class UI_DenMusicItem final : public ManagedBehaviour, public DenDrawerTile {
  KVRT_TYPE(UI_DenMusicItem, ManagedBehaviour, "UI_DenMusicItem")
  KVRT_MEMBERS(UI_DenMusicItem)

 public:
  UI_DenMusicItem() = default;
  UI_DenMusicItem(const UI_DenMusicItem& other)
      : ManagedBehaviour(other), itemButton(other.itemButton), groupRemoveFromPlaylist(other.groupRemoveFromPlaylist),
        groupAddToPlaylist(other.groupAddToPlaylist) {}

  Engine::Ref<Engine::UIButton> itemButton;
  Engine::Ref<Engine::GameObject> groupRemoveFromPlaylist, groupAddToPlaylist;
  std::shared_ptr<DenAudioItemInfo> denAudioInfo;
  std::shared_ptr<PurchasedItemInfo> purchasedItemInfo;
  bool IsNewItem = false;
  DenAudioDef* denAudioDef() const;

  void Setup(std::shared_ptr<PurchasedItemInfo> inInfo, UI_PageSystemItem* inPageSystemItem);
  void OnMusicClicked();
  void SetSelected(bool value);
};

class UI_DenMusic final : public ManagedBehaviour {
  KVRT_TYPE(UI_DenMusic, ManagedBehaviour, "UI_DenMusic")
  KVRT_MEMBERS(UI_DenMusic)

 public:
  UI_DenMusic() = default;
  UI_DenMusic(const UI_DenMusic& other)
      : ManagedBehaviour(other), musicItemGrid(other.musicItemGrid), musicItemTemplate(other.musicItemTemplate) {}

  static UI_DenMusic* instance() { return _instance.get(); }
  Engine::Ref<Engine::UIGrid> musicItemGrid;
  Engine::Ref<Engine::GameObject> musicItemTemplate;
  UI_DenMusicItem* CurrentItemSelected() const { return currentItemSelected.get(); }
  Engine::Ref<UI_DenMusicItem> currentItemSelected;
  void ClickedMusic(UI_DenMusicItem* item) { currentItemSelected = item; }

  void MAwake() override;
  void MStart() override;
  void MOnDisable() override;
  void MOnDestroy() override;

 private:
  static Engine::Routine RepositionGrid(Engine::Ref<UI_DenMusic> self);
  inline static Engine::Ref<UI_DenMusic> _instance;
};
