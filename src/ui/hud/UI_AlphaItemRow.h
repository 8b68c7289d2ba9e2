#pragma once
// One row of the explorer of numbered items. In the list of all minted kinds it shows the kind's
// type icon, name, discovered count and maximum text, in the full colour when the kind is full
// or unlimited; its view button shows the kind's tile and opens the copies of that def. In the
// list of one kind's copies it shows the serial coloured by rarity (tier 0 grey), the owner or
// the player's own name, the privacy state and toggle of the player's own copies, or a recycled
// mark; its view button opens the item viewer on the copy, and it follows the privacy event
// from its set-up until it is destroyed.
// Threads: main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "core/SceneBehaviour.h"
#include "economy/AlphaItemManager.h"
#include "engine/Color.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class Texture;
class Transform;
class UIButton;
class UILabel;
class UITexture;
class UIWidget;
}  // namespace Engine

class UI_AlphaItemPrivacyButton;

class UI_AlphaItemRow : public SceneBehaviour {
  KVRT_TYPE(UI_AlphaItemRow, SceneBehaviour, "UI_AlphaItemRow")

 public:
  UI_AlphaItemRow() = default;
  UI_AlphaItemRow(const UI_AlphaItemRow& other);

  AlphaItemManager::AlphaItem _item;
  bool _inAllItemsList = false;
  Engine::Ref<Engine::Transform> _spawnModelTrans;
  // Den accessory, pet and avatar accessory, in that order.
  std::array<Engine::Ref<Engine::Texture>, 3> _itemTypeIcons;
  Engine::Ref<Engine::UITexture> _currentItemTypeIcon;
  Engine::Ref<Engine::UILabel> _itemName, _discovered, _discoverable, _serialNum, _owner;
  std::vector<Engine::Ref<Engine::GameObject>> groupOnIfMainMenu, groupOffIfMainMenu;
  // The kit's button has no colour states: the full colour goes on the widget of its object.
  Engine::Ref<Engine::UIButton> _background;
  Engine::Color _fullColor = Engine::Color::white();
  Engine::Ref<Engine::GameObject> groupOnIfLocalPlayer;
  bool isMine = false;
  Engine::Ref<Engine::GameObject> groupPrivacyOn, groupPrivacyOff;
  Engine::Ref<UI_AlphaItemPrivacyButton> privacyButton;
  Engine::Ref<Engine::GameObject> groupRecycled;
  Engine::Ref<Engine::UIWidget> widgetSerialNumber;

  bool IsFull() const { return _item.discovered == _item.discoverable; }
  bool IsInfinite() const { return _item.discoverable == -1; }

  void Setup(const AlphaItemManager::AlphaItem& item, bool inAllItemsList, Engine::Transform* spawnModelTrans);
  void SetIcon(AlphaItemManager::ItemType type);
  void SetPrivacyVisuals(bool isPrivate);
  void OnPrivacyChange(const std::string& uuid, bool isPrivate);
  void BtnClicked_ViewItem();
  void BtnClicked_Username();

 protected:
  void OnDestroy() override;

 private:
  int32_t privacyListener_ = 0;
};
