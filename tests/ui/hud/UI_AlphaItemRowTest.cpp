// A row of the numbered-items explorer: kind rows (counts, maximum text, full colour, type icon),
// copy rows (serial colour by rarity, recycled mark, own copies' name and privacy toggle), the
// privacy event from set-up to destruction, and the view and owner buttons.
#include "ui/hud/UI_AlphaItemRow.h"

#include <memory>
#include <string>
#include <vector>

#include "../widgets/WidgetTestHost.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "economy/AlphaItemManager.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "model/PurchasedItemInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "ui/inventory/UI_AlphaItemPrivacyButton.h"
#include "ui/inventory/UI_Popup_ItemViewer.h"
#include "ui/inventory/UI_Window_AlphaItemExplorer.h"
#include "ui/social/UI_BuddyCard.h"

namespace {

using namespace widgettest;
using AlphaRowItem = AlphaItemManager::AlphaItem;

// g++ 12 at -O2 takes the default choice list of a new record for uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
std::shared_ptr<MintInfo> AlphaRowMintInfo(int32_t maxMint) {
  auto info = std::make_shared<MintInfo>();
  info->maxMint = maxMint;
  return info;
}
#pragma GCC diagnostic pop

// Must differ from the colour a new sprite starts with, or a row with room left could not be told
// from a full one.
constexpr Engine::Color kAlphaRowFull{0.2f, 0.9f, 0.3f, 1};

// The item manager, the explorer window and the two popups record their calls in static members.
// The fixture clears them before each test, so the counts and lists below hold only what that test
// did.
class UI_AlphaItemRowTest : public WidgetTest {
 protected:
  UI_AlphaItemRowTest() {
    AlphaItemManager::Reset();
    UI_Window_AlphaItemExplorer::ResetForTests();
    UI_Popup_ItemViewer::openings.clear();
    UI_BuddyCard::openings.clear();
    clothing = Engine::GameObject::Create("clothing")->AddComponent<AvatarAccessoryChartData>();
    // Makes this chart the one the static lookup in Def reads; the mint limits below are set
    // through that lookup.
    clothing->SetInstance();
    for (const char* id : {"701", "702"}) {
      auto def = std::make_shared<AvatarAccessoryDef>();
      def->defID = id;
      clothing->CacheDef(def);
    }
    // 701 is minted up to 10 copies, 702 without limit.
    Def("701")->alphaItemInfo = AlphaRowMintInfo(10);
    Def("702")->alphaItemInfo = AlphaRowMintInfo(-1);
    // The signed-in player. Rows for own copies take the name "kid" from here.
    me = UserInfo::Create("kid", UserNameStatus::Moderated, 42);
    UserInfo::Me::SetUser(me);
    row = Build();
    spawn = ChildObject("Spawn", nullptr)->transform();
  }
  // The signed-in user and the manager's state are static and outlive the fixture, so they are
  // taken down here to keep them from the next test.
  ~UI_AlphaItemRowTest() override {
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
    AlphaItemManager::Reset();
    UI_Window_AlphaItemExplorer::ResetForTests();
  }
  std::shared_ptr<AvatarAccessoryDef> Def(const std::string& id) { return AvatarAccessoryChartData::GetDefWithDefID(id, false); }

  // Wires a row by hand as a prefab would. Each call also points hideButton at the new row's
  // button, so a test must check the button before it builds another row.
  UI_AlphaItemRow* Build() {
    Engine::GameObject* root = ChildObject("Row", nullptr);
    auto* r = root->AddComponent<UI_AlphaItemRow>();
    for (int i = 0; i < 3; ++i) {
      auto* icon = Engine::Asset::Make<Engine::Texture2D>(2, 2, Engine::TextureFormat::RGBA32, false);
      // The names let a test tell from the shown texture which slot of the icon array was used.
      icon->SetName("icon" + std::to_string(i));
      r->_itemTypeIcons[static_cast<size_t>(i)] = icon;
    }
    r->_currentItemTypeIcon = ChildWith<Engine::UITexture>("Icon", root);
    r->_itemName = ChildWith<Engine::UILabel>("Name", root);
    r->_discovered = ChildWith<Engine::UILabel>("Discovered", root);
    r->_discoverable = ChildWith<Engine::UILabel>("Discoverable", root);
    r->_serialNum = ChildWith<Engine::UILabel>("Serial", root);
    r->_owner = ChildWith<Engine::UILabel>("Owner", root);
    r->groupOnIfMainMenu = {ChildObject("OnIfMain", root)};
    r->groupOffIfMainMenu = {ChildObject("OffIfMain", root)};
    Engine::GameObject* background = ChildObject("Background", root);
    // The button and the sprite share one object because the row's colour is read from the widget
    // beside the button.
    background->AddComponent<Engine::UISprite>();
    r->_background = background->AddComponent<Engine::UIButton>();
    r->_fullColor = kAlphaRowFull;
    r->groupOnIfLocalPlayer = ChildObject("Mine", root);
    r->groupPrivacyOn = ChildObject("PrivacyOn", root);
    r->groupPrivacyOff = ChildObject("PrivacyOff", root);
    Engine::GameObject* hide = ChildObject("Hide", r->groupPrivacyOff.get());
    hideButton = hide->AddComponent<Engine::UIButton>();
    // Starts inactive, so the row has to search inactive children as well to find and disable it.
    hide->SetActive(false);
    r->privacyButton = ChildWith<UI_AlphaItemPrivacyButton>("Privacy", root);
    r->groupRecycled = ChildObject("Recycled", root);
    r->widgetSerialNumber = ChildWith<Engine::UISprite>("SerialColour", root);
    return r;
  }
  // An entry for a whole kind: it has counts and a name, but no serial number, uuid or owner.
  static AlphaRowItem Kind(int32_t defId, int32_t discovered, int32_t discoverable) {
    AlphaRowItem item;
    item.defID = defId;
    item.discovered = discovered;
    item.discoverable = discoverable;
    item.itemName = "Top Hat";
    item.itemType = AlphaItemManager::ItemType::AvatarAccessory;
    return item;
  }
  // An entry for a single numbered copy of 701. Its type is den accessory although 701 sits in the
  // clothing chart, so the icon checked later must come from the item and not from the def.
  static AlphaRowItem Copy(int32_t serial, const std::string& uuid, bool mine, const std::string& owner = "Juniper") {
    AlphaRowItem item;
    item.defID = 701;
    item.serialNum = serial;
    item.uuid = uuid;
    item.isMine = mine;
    item.ownerName = owner;
    item.itemType = AlphaItemManager::ItemType::DenAccessory;
    return item;
  }
  bool Shown(const Engine::Ref<Engine::GameObject>& go) const { return go->activeSelf(); }
  Engine::Color BackgroundColor() const { return row->_background->gameObject()->GetComponent<Engine::UIWidget>()->color; }

  AvatarAccessoryChartData* clothing = nullptr;
  std::shared_ptr<UserInfo> me;
  // The row most tests start with. Tests that compare several set-ups build further rows, so that
  // nothing from an earlier set-up can hide a mistake.
  UI_AlphaItemRow* row = nullptr;
  Engine::UIButton* hideButton = nullptr;
  Engine::Transform* spawn = nullptr;
};

TEST_F(UI_AlphaItemRowTest, KindRowsShowTheirCountsAndTheFullColourWhenFullOrUnlimited) {
  struct Case {
    const char* name;
    int32_t defId, discovered, discoverable;
    const char* maximum;
    bool full;
  };
  // With a maximum of -1 there is no limit, so the text is the discovered count with a plus, "7+",
  // and the row takes the full colour. With 4 of 10 the maximum is plain "10" and the colour
  // stays.
  for (const Case& c : {Case{"room left", 701, 4, 10, "10", false}, Case{"full", 701, 10, 10, "10", true},
                        Case{"no limit", 702, 7, -1, "7+", true}}) {
    SCOPED_TRACE(c.name);
    UI_AlphaItemRow* r = Build();
    // Read before Setup, so the row with room left can be shown to keep exactly the colour it was
    // built with.
    const Engine::Color authored = r->_background->gameObject()->GetComponent<Engine::UIWidget>()->color;
    // The second argument marks a main-menu row: it turns the first group on and the second off,
    // and copy rows pass false for the reverse.
    r->Setup(Kind(c.defId, c.discovered, c.discoverable), true, spawn);
    EXPECT_EQ(r->_itemName->text, "Top Hat");
    EXPECT_EQ(r->_discovered->text, std::to_string(c.discovered));
    EXPECT_EQ(r->_discoverable->text, c.maximum);
    const Engine::Color shown = r->_background->gameObject()->GetComponent<Engine::UIWidget>()->color;
    EXPECT_EQ(shown == kAlphaRowFull, c.full);
    if (!c.full) {
      EXPECT_TRUE(shown == authored);
    }
    EXPECT_TRUE(Shown(r->groupOnIfMainMenu[0]));
    EXPECT_FALSE(Shown(r->groupOffIfMainMenu[0]));
    EXPECT_EQ(r->_currentItemTypeIcon->mainTexture, "icon2") << "avatar accessories take the third icon";
  }
  EXPECT_EQ(AlphaItemManager::PrivacyListenerCount(), 0u) << "kind rows do not follow the privacy event";
}

TEST_F(UI_AlphaItemRowTest, CopyRowsColourTheSerialByRarityAndMarkRecycledCopies) {
  // Only serial 3 is given a tier. Serial 17 has no entry, counts as tier 0 and gets grey; serial
  // 3 leads to tier 2 and that tier's colour.
  AlphaItemManager::rarityBySerial = {{3, 2}};
  AlphaItemManager::colorByRarity = {{2, Engine::Color{1, 0.8f, 0, 1}}};
  row->Setup(Copy(17, "u17", false), false, spawn);
  EXPECT_EQ(row->_serialNum->text, "17");
  EXPECT_TRUE(row->widgetSerialNumber->color == (Engine::Color{0.5f, 0.5f, 0.5f, 1})) << "tier 0 is grey";
  EXPECT_FALSE(Shown(row->groupOnIfMainMenu[0]));
  EXPECT_TRUE(Shown(row->groupOffIfMainMenu[0]));
  EXPECT_EQ(row->_currentItemTypeIcon->mainTexture, "icon0") << "den accessories take the first icon";

  UI_AlphaItemRow* rare = Build();
  rare->Setup(Copy(3, "u3", false), false, spawn);
  EXPECT_TRUE(rare->widgetSerialNumber->color == (Engine::Color{1, 0.8f, 0, 1}));

  // Set before Setup, which looks the copy up while filling the row.
  AlphaItemManager::recycledUuids = {"u5"};
  UI_AlphaItemRow* recycled = Build();
  // The copy is the player's own, so without the recycled mark the owner group and the privacy
  // toggle would show. Recycling outranks ownership.
  recycled->Setup(Copy(5, "u5", true), false, spawn);
  EXPECT_TRUE(Shown(recycled->groupRecycled));
  for (const auto& hidden : {recycled->groupPrivacyOn, recycled->groupPrivacyOff, recycled->groupOnIfLocalPlayer})
    EXPECT_FALSE(Shown(hidden)) << hidden->name();
  EXPECT_TRUE(recycled->privacyButton->setups.empty());
  // The rows for 17 and 3 are still alive here, which is why the count is 2 and not 1.
  EXPECT_EQ(AlphaItemManager::PrivacyListenerCount(), 2u) << "the two copies not recycled listen";
}

TEST_F(UI_AlphaItemRowTest, OwnCopiesShowThePlayersNameAndOthersTheOwnersStatus) {
  AlphaItemManager::privateUuids = {"mine"};
  // The owner name "someone" is deliberately wrong: for an own copy the row replaces it with the
  // player's name, in the label and in its stored item.
  row->Setup(Copy(1, "mine", true, "someone"), false, spawn);
  EXPECT_EQ(row->_owner->text, "kid");
  EXPECT_EQ(row->_item.ownerName, "kid");
  EXPECT_TRUE(Shown(row->groupOnIfLocalPlayer));
  EXPECT_FALSE(hideButton->isEnabled) << "the own copy's button under the shown-owner group, found while inactive";
  EXPECT_TRUE(Shown(row->groupPrivacyOn));
  EXPECT_FALSE(Shown(row->groupPrivacyOff));
  // The button gets the uuid, the current privacy state and the def id as text, once for this
  // set-up.
  EXPECT_EQ(row->privacyButton->setups,
            (std::vector<UI_AlphaItemPrivacyButton::SetupCall>{{"mine", true, "701"}}));
  EXPECT_TRUE(row->privacyButton->state);

  // The label may carry a status text, but the stored name must stay plain, because the owner
  // button opens the buddy card by that name.
  AlphaItemManager::ownerTextByUuid = {{"theirs", "Juniper (hidden)"}};
  UI_AlphaItemRow* other = Build();
  other->Setup(Copy(2, "theirs", false), false, spawn);
  EXPECT_EQ(other->_owner->text, "Juniper (hidden)");
  EXPECT_EQ(other->_item.ownerName, "Juniper");
  EXPECT_FALSE(Shown(other->groupOnIfLocalPlayer));
  EXPECT_TRUE(Shown(other->groupPrivacyOff));
}

TEST_F(UI_AlphaItemRowTest, FollowsThePrivacyEventOfItsCopyUntilDestroyed) {
  // No uuid is listed as private in this test, so the copy starts public and the off group shows.
  row->Setup(Copy(1, "mine", true), false, spawn);
  ASSERT_TRUE(Shown(row->groupPrivacyOff));
  // The event goes to every listening row, so each row has to compare the uuid with its own before
  // it changes anything.
  AlphaItemManager::RaisePrivacyChange("another", true);
  EXPECT_TRUE(Shown(row->groupPrivacyOff)) << "another copy's change";
  EXPECT_FALSE(row->privacyButton->state);
  // Raised from outside the row: both groups and the toggle's own state must follow, or the button
  // would show the old setting.
  AlphaItemManager::RaisePrivacyChange("mine", true);
  EXPECT_TRUE(Shown(row->groupPrivacyOn));
  EXPECT_FALSE(Shown(row->groupPrivacyOff));
  EXPECT_TRUE(row->privacyButton->state);
  // The toggle itself switches the visuals back through the set-up's callback.
  row->privacyButton->Toggle(false);
  EXPECT_TRUE(Shown(row->groupPrivacyOff));
  // Rows can be set up again for another item. If every set-up added a listener, one change would
  // be handled several times, and a single removal would leave some behind.
  row->Setup(Copy(1, "mine", true), false, spawn);
  EXPECT_EQ(AlphaItemManager::PrivacyListenerCount(), 1u) << "a second set-up listens once";
  // Destroyed at once and not at the end of the frame, so the listener count can be checked on the
  // next line. A listener left behind would be called on a row that no longer exists.
  Engine::Object::DestroyImmediate(row->gameObject());
  EXPECT_EQ(AlphaItemManager::PrivacyListenerCount(), 0u);
  AlphaItemManager::RaisePrivacyChange("mine", false);  // nothing left to call
}

TEST_F(UI_AlphaItemRowTest, ViewOpensTheKindsCopiesOrTheCopyInTheViewerAndTheOwnerOpensTheCard) {
  // Stands for a tile left from an earlier view; pressing view must clear the spawn point before
  // it fills it.
  ChildObject("OldTile", spawn->gameObject());
  UI_Window_AlphaItemExplorer::open = true;
  row->Setup(Kind(702, 3, -1), true, spawn);
  row->BtnClicked_ViewItem();
  // A frame passes before the children are counted, so a removal put off to the end of the frame
  // has taken place.
  t.Frames(1);
  EXPECT_EQ(spawn->childCount(), 0) << "the earlier tile goes (no tile template here to make a new one)";
  // Viewing a kind does not open the viewer; it moves the explorer on to the list of that kind's
  // copies, with the def id telling it which.
  EXPECT_EQ(UI_Window_AlphaItemExplorer::stateChanges,
            (std::vector<UI_Window_AlphaItemExplorer::StateChange>{
                {UI_Window_AlphaItemExplorer::ExplorerState::InSpecificItemList, 702}}));

  UI_AlphaItemRow* copy = Build();
  copy->Setup(Copy(9, "u9", true), false, spawn);
  copy->BtnClicked_ViewItem();
  // Asserts the count first, because the next line takes element 0.
  ASSERT_EQ(UI_Popup_ItemViewer::openings.size(), 1u);
  const UI_Popup_ItemViewer::Opening& opened = UI_Popup_ItemViewer::openings[0];
  ASSERT_NE(opened.item, nullptr);
  EXPECT_EQ(opened.item->def, Def("701"));
  // The copy's identity travels as metadata on the viewed item, the serial number as text: 9
  // becomes "9".
  EXPECT_EQ(opened.item->GetMetaDataString("mintId"), "u9");
  EXPECT_EQ(opened.item->GetMetaDataString("mintSerial"), "9");
  EXPECT_TRUE(opened.spinnable);
  EXPECT_EQ(opened.collectibleId, "u9");
  EXPECT_TRUE(opened.isMine);
  EXPECT_FALSE(opened.showcase);
  // Checked before the next row is built, so the list holds only the viewed copy. The kind row set
  // up earlier added no entry.
  EXPECT_EQ(AlphaItemManager::createdItemInfos, (std::vector<std::pair<std::string, int32_t>>{{"701", 9}}));

  UI_AlphaItemRow* theirs = Build();
  theirs->Setup(Copy(4, "u4", false, "Juniper"), false, spawn);
  // The explorer closes and the card opens under the stored owner name. The window was marked open
  // above, so the false below comes from this press.
  theirs->BtnClicked_Username();
  EXPECT_FALSE(UI_Window_AlphaItemExplorer::open);
  EXPECT_EQ(UI_Window_AlphaItemExplorer::closings, 1);
  EXPECT_EQ(UI_BuddyCard::openings, std::vector<std::string>{"Juniper"});
}

TEST_F(UI_AlphaItemRowTest, AnUnknownDefIsLoggedAndOpensNothing) {
  AlphaRowItem item = Copy(2, "u2", false);
  // No chart holds 999. The row must get through both set-up and press without a def, logging each
  // time.
  item.defID = 999;
  row->Setup(item, false, spawn);
  row->BtnClicked_ViewItem();
  EXPECT_TRUE(UI_Popup_ItemViewer::openings.empty());
  EXPECT_EQ(t.log().Count("UI_AlphaItemRow: no purchasable def 999"), 2u) << "once at set-up, once at the press";
  AlphaRowItem kind = Kind(999, 1, 5);
  // The log count above is taken before this row is set up, so whatever it logs cannot disturb the
  // expected 2.
  UI_AlphaItemRow* r = Build();
  r->Setup(kind, true, spawn);
  // The item says 5 are discoverable, but the maximum stays blank because the row needs the def to
  // show it.
  EXPECT_EQ(r->_discoverable->text, "");
}

}  // namespace
