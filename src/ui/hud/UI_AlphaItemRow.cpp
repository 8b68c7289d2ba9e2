/*
 * Fills one list row from an alpha item, either as a summary of an item definition with its
 * discovered counts, or as a single numbered copy with owner and privacy state. Setup stores the
 * item and chooses between the two; the click handlers work from that stored item, so Setup has to
 * run first. For a copy that is not recycled, the row's own privacy button and the shared privacy
 * listener both lead to SetPrivacyVisuals. The listener lives until OnDestroy.
 */
#include "ui/hud/UI_AlphaItemRow.h"

#include <memory>
#include <string>

#include "core/logging/Dbg.h"
#include "data/defs/PurchasableDef.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "model/PurchasedItemInfo.h"
#include "model/UserInfoMe.h"
#include "ui/inventory/UI_AlphaItemPrivacyButton.h"
#include "ui/inventory/UI_InventoryItem.h"
#include "ui/inventory/UI_Popup_ItemViewer.h"
#include "ui/inventory/UI_Window_AlphaItemExplorer.h"
#include "ui/social/UI_BuddyCard.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"

namespace {

constexpr Engine::Color kAlphaRowCommonSerialColor{0.5f, 0.5f, 0.5f, 1};

void AlphaRowShow(const Engine::Ref<Engine::GameObject>& group, bool shown) {
  if (group) group->SetActive(shown);
}

void AlphaRowText(const Engine::Ref<Engine::UILabel>& label, const std::string& text) {
  if (label) label->text = text;
}

// Logs a missing def and returns null: Setup carries on without it, while BtnClicked_ViewItem
// stops.
std::shared_ptr<PurchasableDef> AlphaRowDef(int32_t defId) {
  auto def = SharedUtils::GetPurchasableDefFromDefID(Invariant::ToString(defId));
  if (!def) Dbg::LogError("UI_AlphaItemRow: no purchasable def " + Invariant::ToString(defId));
  return def;
}

}  // namespace

// The listener handle is the row's own: a copy starts unsubscribed.
UI_AlphaItemRow::UI_AlphaItemRow(const UI_AlphaItemRow& other)
    : SceneBehaviour(other),
      _item(other._item),
      _inAllItemsList(other._inAllItemsList),
      _spawnModelTrans(other._spawnModelTrans),
      _itemTypeIcons(other._itemTypeIcons),
      _currentItemTypeIcon(other._currentItemTypeIcon),
      _itemName(other._itemName),
      _discovered(other._discovered),
      _discoverable(other._discoverable),
      _serialNum(other._serialNum),
      _owner(other._owner),
      groupOnIfMainMenu(other.groupOnIfMainMenu),
      groupOffIfMainMenu(other.groupOffIfMainMenu),
      _background(other._background),
      _fullColor(other._fullColor),
      groupOnIfLocalPlayer(other.groupOnIfLocalPlayer),
      isMine(other.isMine),
      groupPrivacyOn(other.groupPrivacyOn),
      groupPrivacyOff(other.groupPrivacyOff),
      privacyButton(other.privacyButton),
      groupRecycled(other.groupRecycled),
      widgetSerialNumber(other.widgetSerialNumber) {}

void UI_AlphaItemRow::Setup(const AlphaItemManager::AlphaItem& item, bool inAllItemsList,
                            Engine::Transform* spawnModelTrans) {
  _item = item;
  _inAllItemsList = inAllItemsList;
  _spawnModelTrans = spawnModelTrans;
  SetIcon(_item.itemType);
  for (const auto& group : groupOnIfMainMenu) AlphaRowShow(group, inAllItemsList);
  for (const auto& group : groupOffIfMainMenu) AlphaRowShow(group, !inAllItemsList);
  const std::shared_ptr<PurchasableDef> def = AlphaRowDef(_item.defID);
  if (inAllItemsList) {
    AlphaRowText(_itemName, _item.itemName);
    AlphaRowText(_discovered, Invariant::ToString(_item.discovered));
    AlphaRowText(_discoverable, def ? def->GetMaxMintString(_item.discovered) : std::string());
    if ((IsFull() || IsInfinite()) && _background)
      if (auto* widget = _background->gameObject()->GetComponent<Engine::UIWidget>()) widget->color = _fullColor;
    // Serial number, owner and privacy belong to a single copy, so a summary row ends here and
    // registers no listener.
    return;
  }
  AlphaRowText(_serialNum, Invariant::ToString(_item.serialNum));
  // Tier 0 takes the row's own mid-grey instead of the manager's colour; a tier of 2, say, is
  // coloured by GetColorByRarity(2).
  const int32_t tier = AlphaItemManager::GetRarity(_item.serialNum, def.get());
  if (widgetSerialNumber)
    widgetSerialNumber->color = tier == 0 ? kAlphaRowCommonSerialColor : AlphaItemManager::GetColorByRarity(tier);
  // A recycled copy shows its marker in place of the privacy and local-player groups, and returns
  // before the privacy button is set up or a listener added.
  if (AlphaItemManager::IsRecycled(_item)) {
    AlphaRowShow(groupPrivacyOn, false);
    AlphaRowShow(groupPrivacyOff, false);
    AlphaRowShow(groupOnIfLocalPlayer, false);
    AlphaRowShow(groupRecycled, true);
    return;
  }
  // Must be set before SetPrivacyVisuals runs below, which reads it to choose the owner name.
  isMine = _item.isMine;
  if (isMine && groupPrivacyOff)
    if (auto* button = groupPrivacyOff->GetComponentInChildren<Engine::UIButton>(true)) button->isEnabled = false;
  const bool startPrivate = AlphaItemManager::IsPrivate(_item);
  if (privacyButton) {
    // The callback holds a Ref and tests it, so a toggle that arrives after the row is destroyed
    // does nothing.
    Engine::Ref<UI_AlphaItemRow> self(this);
    privacyButton->Setup(_item.uuid, startPrivate, Invariant::ToString(_item.defID), [self](bool toggled) {
      if (self) self->SetPrivacyVisuals(toggled);
    });
  }
  SetPrivacyVisuals(startPrivate);
  AlphaRowShow(groupOnIfLocalPlayer, isMine);
  // Registered once per row, however often Setup runs. OnPrivacyChange compares with the current
  // `_item.uuid`, so the same listener serves whichever item the row holds by then.
  if (privacyListener_ == 0) {
    Engine::Ref<UI_AlphaItemRow> self(this);
    privacyListener_ = AlphaItemManager::AddPrivacyListener([self](const std::string& uuid, bool isPrivate) {
      if (self) self->OnPrivacyChange(uuid, isPrivate);
    });
  }
}

void UI_AlphaItemRow::SetIcon(AlphaItemManager::ItemType type) {
  if (type == AlphaItemManager::ItemType::None || !_currentItemTypeIcon) return;
  // Icons are stored without an entry for None, hence the shift by one: type value 1 takes slot 0
  // and 3 takes slot 2. A type beyond the list leaves the icon as it is.
  const size_t slot = static_cast<size_t>(type) - 1;
  if (slot < _itemTypeIcons.size()) _currentItemTypeIcon->SetMainTexture(_itemTypeIcons[slot].get());
}

// For the player's own copy the current user name is also written into `_item`, so
// BtnClicked_Username opens the card under the name shown.
void UI_AlphaItemRow::SetPrivacyVisuals(bool isPrivate) {
  AlphaRowShow(groupPrivacyOff, !isPrivate);
  AlphaRowShow(groupPrivacyOn, isPrivate);
  if (isMine) {
    _item.ownerName = UserInfo::Me::UserName();
    AlphaRowText(_owner, _item.ownerName);
  } else {
    AlphaRowText(_owner, AlphaItemManager::GetOwnerNameWithStatus(_item));
  }
}

// The listener reports changes by uuid, so other items' changes are filtered out first. The button
// is toggled too, keeping it in step with a change made elsewhere.
void UI_AlphaItemRow::OnPrivacyChange(const std::string& uuid, bool isPrivate) {
  if (uuid != _item.uuid) return;
  SetPrivacyVisuals(isPrivate);
  if (privacyButton) privacyButton->Toggle(isPrivate);
}

void UI_AlphaItemRow::BtnClicked_ViewItem() {
  const std::shared_ptr<PurchasableDef> def = AlphaRowDef(_item.defID);
  if (!def) return;
  if (_inAllItemsList) {
    if (_spawnModelTrans) {
      // Counts down, so removing a child cannot shift those still to be visited: 3 children are
      // taken as 2, 1, 0.
      for (int i = _spawnModelTrans->childCount(); i-- > 0;)
        Engine::Object::Destroy(_spawnModelTrans->GetChild(i)->gameObject());
      if (UI_InventoryItem* tile =
              UI_InventoryItem::Create(std::static_pointer_cast<IPurchasable>(def), UI_InventoryItem::Mode::Inventory,
                                       _spawnModelTrans.get(), 1, "", {}, false, false)) {
        tile->SetupForItemOnly();
        if (Engine::UISprite* background = tile->BG()) background->gameObject()->SetActive(true);
      }
    }
    // The explorer moves on to this def's list even when no preview tile could be made.
    if (UI_Window_AlphaItemExplorer* explorer = UI_Window_AlphaItemExplorer::instance())
      explorer->ChangeExplorerState(UI_Window_AlphaItemExplorer::ExplorerState::InSpecificItemList, _item.defID);
    return;
  }
  const std::shared_ptr<PurchasedItemInfo> record = AlphaItemManager::CreateItemInfoAndSetColors(def, _item.serialNum);
  if (!record) return;
  // The uuid and serial number go into the record before the viewer receives it, tying it to this
  // one copy.
  record->SetMetaData("mintId", _item.uuid);
  record->SetMetaData("mintSerial", _item.serialNum);
  UI_Popup_ItemViewer::OpenWindow(record, true, _item.uuid, _item.isMine, false);
}

void UI_AlphaItemRow::BtnClicked_Username() {
  if (UI_Window_AlphaItemExplorer* explorer = UI_Window_AlphaItemExplorer::instance()) explorer->CloseWindow();
  // Uses the stored name, not the label, whose text for other owners comes from
  // GetOwnerNameWithStatus.
  UI_BuddyCard::Open(_item.ownerName);
}

void UI_AlphaItemRow::OnDestroy() {
  // A handle of 0 means no listener was added, as in summary and recycled rows.
  if (privacyListener_ != 0) AlphaItemManager::RemovePrivacyListener(privacyListener_);
  privacyListener_ = 0;
  SceneBehaviour::OnDestroy();
}
