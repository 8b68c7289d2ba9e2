// The item tile on a live window manager: set-up from a record and from a def, the owned count
// (and its hiding inside trade slots), the price tag by affordability and its recolouring, the
// demoted badge by mode, the upgrade icons and their limits, the favourite star's requests, the
// current look on the button above the tile, and the open inventory panel's usable and selected
// records.
#include "ui/inventory/UI_InventoryItem.h"

#include <memory>
#include <string>
#include <vector>

#include "../stores/StoreTestHost.h"
#include "model/ActorInfo.h"
#include "engine/UIButtonColor.h"
#include "model/ClothingInfo.h"
#include "ui/inventory/UI_Panel_Inventory.h"
#include "ui/trading/UI_Trade_Item.h"

namespace {

using storetest::StoreTest;
using Mode = UI_InventoryItem::Mode;

// Adds tile helpers to the store fixture, which supplies the player `me`, the clothing defs and
// the record of sent requests. Tiles are made through UI_InventoryItem::Create under a fresh slot,
// so tests do not share a parent unless they mean to.
class UI_InventoryItemTest : public StoreTest {
 protected:
  Engine::Transform* Slot(const std::string& name = "slot") { return Engine::GameObject::Create(name)->transform(); }
  // Gives the player one more copy of a def. The inventory id and the owner are set before the
  // record joins the player's accessories, so it is complete when it is added. Callers pass a
  // different id for each copy, since the id is what tells copies of one def apart.
  std::shared_ptr<ClothingInfo> Owned(const std::shared_ptr<AvatarAccessoryDef>& def, int32_t invId) {
    auto record = std::make_shared<ClothingInfo>(def, "11", "12", "13", "14");
    record->invId = invId;
    record->setUserInfo(me);
    me->AddAvatarAccessory(record);
    return record;
  }
  // The four colour ids in slot order, so one comparison covers them all.
  static std::vector<std::string> Colors(const UI_InventoryItem& tile) {
    return {tile.color1DefID, tile.color2DefID, tile.color3DefID, tile.color4DefID};
  }
  // Turns 0 to 255 channels into an opaque engine colour: 159 becomes 159 / 255, about 0.624.
  static Engine::Color Rgb(int r, int g, int b) {
    return Engine::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1);
  }
};

TEST_F(UI_InventoryItemTest, ARecordGivesItsColoursADefShownAloneGivesNone) {
  const auto hat = Clothing("700", 100);
  auto record = std::make_shared<ClothingInfo>(hat, "c1", "c2", "c3", "c4");
  // A record takes the overload with nine arguments. It carries its own colours, and those must
  // reach the tile in the same order.
  UI_InventoryItem* fromRecord = UI_InventoryItem::Create(record, Mode::Inventory, Slot(), 1, "", {}, false, false, false);
  ASSERT_NE(fromRecord, nullptr);
  EXPECT_EQ(Colors(*fromRecord), (std::vector<std::string>{"c1", "c2", "c3", "c4"}));
  EXPECT_EQ(fromRecord->def, hat);
  EXPECT_TRUE(fromRecord->groupFavorite->activeSelf()) << "an owned record in the inventory";

  // The cast to IPurchasable picks the overload for a def shown alone. There is no record behind
  // such a tile, so it has no colours, no upgrades and nothing to mark as a favourite.
  UI_InventoryItem* fromDef = UI_InventoryItem::Create(std::shared_ptr<IPurchasable>(hat), Mode::Inventory, Slot(), 1, "",
                                                       {}, false, false);
  ASSERT_NE(fromDef, nullptr);
  // "-1" is the tile's value for a colour that is not set.
  EXPECT_EQ(Colors(*fromDef), (std::vector<std::string>{"-1", "-1", "-1", "-1"}));
  EXPECT_FALSE(fromDef->groupFavorite->activeSelf());
  EXPECT_TRUE(fromDef->itemUpgrades().empty());
  EXPECT_EQ(fromDef->labelItemName->text, fromDef->gameObject()->name());
}

TEST_F(UI_InventoryItemTest, ARecordWithoutDefOrNoRecordIsLoggedAndLeavesTheTile) {
  // The null pointer is typed, which selects the record overload. The tile is still created and
  // returned; only its set-up stops, after one log entry.
  UI_InventoryItem* tile = UI_InventoryItem::Create(std::shared_ptr<PurchasedItemInfo>(), Mode::Inventory, Slot(), 1, "",
                                                    {}, false, false, false);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(t.log().Count("info is NULL"), 1u);
  EXPECT_EQ(tile->def, nullptr);
  // A record that exists but has no def fails at the next check, with its own message. The same
  // tile is set up again here, so this also shows that a failed set-up does not prevent a later
  // call.
  auto bare = std::make_shared<PurchasedItemInfo>();
  tile->Setup(bare, Mode::Inventory, 1, "", false, false, {});
  EXPECT_EQ(t.log().Count("info.def is NULL"), 1u);
  EXPECT_EQ(tile->def, nullptr);
  // Neither failed set-up may leave partial colours behind.
  EXPECT_EQ(Colors(*tile), (std::vector<std::string>{"-1", "-1", "-1", "-1"}));
}

TEST_F(UI_InventoryItemTest, TheOwnedCountMovesTheNameAndHidesInsideBusyTradeSlots) {
  const auto hat = Clothing("700", 100);
  // Three records of one def make the owned count 3. The tile itself is built from the def, so the
  // count comes from the player's belongings and not from the tile's quantity of 1.
  for (int32_t id : {1, 2, 3}) Owned(hat, id);
  UI_InventoryItem* tile =
      UI_InventoryItem::Create(std::shared_ptr<IPurchasable>(hat), Mode::Inventory, Slot(), 1, "", {}, false, false);
  tile->RefreshIsOwned();
  EXPECT_TRUE(tile->groupOwned->activeSelf());
  EXPECT_EQ(tile->labelQuantityOwned->text, "3");
  // With the count showing, the name label has its own width and position, which are checked here
  // as exact layout values.
  EXPECT_EQ(tile->labelItemName->width, 369);
  const Engine::Vector3 at = tile->labelItemName->transform()->localPosition();
  EXPECT_FLOAT_EQ(at.x, 24.8f);
  EXPECT_FLOAT_EQ(at.y, -138.0f);

  // The player owns three copies throughout, so only the mode of the trade slot can decide whether
  // the count shows: mode 0 keeps it, modes 1 and 3 hide it.
  struct Case {
    int32_t slotMode;
    bool shown;
  } cases[] = {{0, true}, {1, false}, {3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slotMode);
    Engine::Transform* slot = Slot("trade slot");
    // The trade component goes on the slot, and its mode is set, before the tile is created under
    // it, because the tile takes its answer from the slot above it.
    slot->gameObject()->AddComponent<UI_Trade_Item>()->SetMode(static_cast<UI_Trade_Item::Mode>(c.slotMode));
    UI_InventoryItem* inSlot =
        UI_InventoryItem::Create(std::shared_ptr<IPurchasable>(hat), Mode::Trade, slot, 1, "", {}, false, false);
    inSlot->RefreshIsOwned();
    EXPECT_EQ(inSlot->groupOwned->activeSelf(), c.shown);
  }
}

TEST_F(UI_InventoryItemTest, ThePriceTagIsColouredByAffordabilityAndRecolouredOnCurrencyUpdates) {
  const auto hat = Clothing("700", 400);
  // The balance is set before the tile exists, so the first colouring already sees 500 gems
  // against a price of 400.
  UserInfo::Me::Gems = 500;
  UI_InventoryItem* tile =
      UI_InventoryItem::Create(std::shared_ptr<IPurchasable>(hat), Mode::Shop, Slot(), 1, "", {}, false, false);
  t.Frames(1);
  EXPECT_TRUE(tile->groupPriceTag->activeSelf());
  EXPECT_EQ(tile->labelItemPrice->text, "400");
  // The affordable pair of colours: one for the tag's background, one for the price text. Both
  // have to change together further down.
  EXPECT_EQ(tile->spritePriceTagBG->color, Rgb(159, 255, 103));
  EXPECT_EQ(tile->labelItemPrice->color, Rgb(35, 116, 46));
  // 399 is one gem short of the price, the nearest balance that must count as too little.
  UserInfo::Me::Gems = 399;
  // No frame passes between the message and the checks, so the tile has to recolour while it
  // handles the message.
  CoreMessageManager::SendMessage("OnCurrencyUpdate");
  EXPECT_EQ(tile->spritePriceTagBG->color, Rgb(221, 96, 71));
  EXPECT_EQ(tile->labelItemPrice->color, Rgb(116, 44, 29));
  // Leaving the shop mode hides the tag and also empties its text, so no old price stays in the
  // label.
  tile->SetMode(Mode::Inventory);
  EXPECT_FALSE(tile->groupPriceTag->activeSelf());
  EXPECT_EQ(tile->labelItemPrice->text, "");
}

TEST_F(UI_InventoryItemTest, AMemberOnlyItemIsDemotedForNonMembersOutsideTheShop) {
  const auto hat = Clothing("700", 100);
  hat->isMemberOnly_ = true;
  // The first two cases differ only in mode and the first and third only in account, so each
  // condition is tested on its own: the badge needs a non-member and a mode other than the shop.
  struct Case {
    Mode mode;
    AccountType account;
    bool demoted;
  } cases[] = {{Mode::Inventory, AccountType::NonMember, true},
               {Mode::Shop, AccountType::NonMember, false},
               {Mode::Inventory, AccountType::PremiumMember, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // The account type is set before the tile is created, since the badge is read right after
    // creation with no refresh.
    me->accountType = c.account;
    UI_InventoryItem* tile =
        UI_InventoryItem::Create(std::shared_ptr<IPurchasable>(hat), c.mode, Slot(), 1, "", {}, false, false);
    EXPECT_EQ(tile->groupDemoted->activeSelf(), c.demoted);
  }
}

TEST_F(UI_InventoryItemTest, UpgradeIconsStopAtSixSkipDefaultsAndActorOnlyOnes) {
  const auto hat = Clothing("700", 100);
  hat->defaultItemUpgrades = {"81067"};
  auto record = std::make_shared<ClothingInfo>(hat, "1", "2", "3", "4");
  // Nine upgrades go in. The first is the hat's default and is skipped, the next six fill the
  // icons, and the last two, "84212" and "84374", come after the limit and get none.
  for (const char* id : {"81067", "99631", "83026", "86234", "89093", "92724", "84213", "84212", "84374"})
    record->addUpgrade(id);
  UI_InventoryItem* tile = UI_InventoryItem::Create(record, Mode::Inventory, Slot(), 1, "", {}, false, false, false);
  std::vector<std::string> shown;
  // The icons are read from the grid's children, because the child order is the order they are
  // displayed in.
  for (int i = 0; i < tile->itemUpgradeGrid->transform()->childCount(); ++i)
    shown.push_back(tile->itemUpgradeGrid->transform()->GetChild(i)->gameObject()->GetComponent<UI_ItemUpgrade>()->potionDefID);
  // The default upgrade "81067" gets none; the newest icon stands first.
  EXPECT_EQ(shown, (std::vector<std::string>{"84213", "92724", "89093", "86234", "83026", "99631"}));

  // An actor uses the same def but another record type, so its tile also gets a tier badge. Of its
  // three upgrades only "93935" becomes an icon; the other two are left out.
  auto actor = std::make_shared<ActorInfo>(5);
  actor->def = hat;
  for (const char* id : {"89900", "96182", "93935"}) actor->addUpgrade(id);
  UI_InventoryItem* actorTile = UI_InventoryItem::Create(actor, Mode::Inventory, Slot(), 1, "", {}, false, false, false);
  ASSERT_NE(actorTile->tierBadge, nullptr);
  EXPECT_TRUE(actorTile->tierBadge->gameObject()->activeSelf());
  EXPECT_EQ(actorTile->tierBadge->actor(), actor);
  // The size is asserted first because the next lines index the first icon. That icon only opens
  // information.
  ASSERT_EQ(actorTile->itemUpgrades().size(), 1u);
  EXPECT_EQ(actorTile->itemUpgrades()[0]->potionDefID, "93935");
  EXPECT_EQ(actorTile->itemUpgrades()[0]->clickMode, UI_ItemUpgrade::ClickMode::InfoOnly);
}

TEST_F(UI_InventoryItemTest, FavouriteTapsWithinTheDelaySendOneRequest) {
  const auto hat = Clothing("700", 100);
  const auto record = Owned(hat, 42);
  UI_InventoryItem* tile = UI_InventoryItem::Create(record, Mode::Inventory, Slot(), 1, "", {}, false, false, false);
  // The request carries the inventory id 42, the key "fav" and the new value 1. The record and the
  // star change at once, before any frame or reply.
  tile->BtnClicked_Favorite();
  EXPECT_EQ(Sent("aim"), (std::vector<std::vector<std::string>>{{"42", "2", "fav", "1", "0"}}));
  EXPECT_TRUE(record->GetMetaDataBool("fav", false));
  EXPECT_TRUE(tile->groupFavorited->activeSelf());
  // Eight frames to 0.5 s make a frame 0.0625 s, and the five frames below bring the total to
  // 0.8125 s. The two checks place the delay between those times without fixing its exact length.
  t.Frames(8);  // 0.5 s
  tile->BtnClicked_UnFavorite();
  EXPECT_EQ(Sent("aim").size(), 1u) << "0.5 s after the last request";
  t.Frames(5);  // 0.8 s in all
  tile->BtnClicked_UnFavorite();
  ASSERT_EQ(Sent("aim").size(), 2u);
  // The accepted tap sends the same request with the value 0 and switches the star back.
  EXPECT_EQ(Sent("aim")[1], (std::vector<std::string>{"42", "2", "fav", "0", "0"}));
  EXPECT_TRUE(tile->groupNotFavorited->activeSelf());
}

TEST_F(UI_InventoryItemTest, TheCurrentLookColoursTheButtonAboveAndTheBackground) {
  const auto hat = Clothing("700", 100);
  // The current colour (100, 200, 250); pressed and hover are it darkened by 0.2, or by 0.4 when
  // the button's target carries a widget (red stops at 0).
  struct Case {
    bool widgetTarget;
    // For the current colour, 100 / 255 = 0.39216, less 0.2 is 0.19216; green gives 0.78431 - 0.2
    // = 0.58431. With 0.4 taken off, red would be -0.00784 and is held at 0.
    Engine::Color dark;
  } cases[] = {{false, Engine::Color(0.19216f, 0.58431f, 0.78039f, 1)},
               {true, Engine::Color(0.0f, 0.38431f, 0.58039f, 1)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.widgetTarget);
    Engine::GameObject* entry = Engine::GameObject::Create("entry");
    auto* button = entry->AddComponent<Engine::UIButton>();
    auto* colors = entry->AddComponent<Engine::UIButtonColor>();
    // The button's target is a child object. Whether it carries a sprite is the only difference
    // between the two cases.
    Engine::GameObject* overlay = Child("Overlay", entry);
    if (c.widgetTarget) overlay->AddComponent<Engine::UISprite>();
    button->tweenTarget = overlay;
    UI_InventoryItem* tile =
        UI_InventoryItem::Create(std::shared_ptr<IPurchasable>(hat), Mode::Shop, entry->transform(), 1, "", {}, false, false);
    // The tile's colours are replaced after creation but before SetCurrent, which applies them to
    // the button and the background.
    tile->colorDefault = Rgb(200, 100, 50);
    tile->colorCurrent = Rgb(100, 200, 250);
    tile->SetCurrent(true);
    EXPECT_TRUE(tile->IsCurrent());
    EXPECT_EQ(colors->defaultColor, Rgb(100, 200, 250));
    for (const Engine::Color& shown : {colors->pressed, colors->hover}) {
      // The expected values are rounded to five decimals, hence the tolerance; alpha is not
      // darkened.
      EXPECT_NEAR(shown.r, c.dark.r, 1e-4);
      EXPECT_NEAR(shown.g, c.dark.g, 1e-4);
      EXPECT_NEAR(shown.b, c.dark.b, 1e-4);
      EXPECT_FLOAT_EQ(shown.a, 1);
    }
    EXPECT_EQ(tile->spriteBG->color, Rgb(100, 200, 250));
    if (c.widgetTarget) {
      // A target with a widget is painted directly as well, in the undarkened current colour.
      EXPECT_EQ(overlay->GetComponent<Engine::UISprite>()->color, Rgb(100, 200, 250));
    }
    // Clearing the current state has to restore the default colour in both places, or the tile
    // would go on looking selected.
    tile->SetCurrent(false);
    EXPECT_EQ(colors->defaultColor, Rgb(200, 100, 50));
    EXPECT_EQ(tile->spriteBG->color, Rgb(200, 100, 50));
  }
}

// The inventory panel over a trading window: its owner's check decides the can't-trade badge of
// the panel's tiles, and its selection the current look of the tile of the same def and id.
TEST_F(UI_InventoryItemTest, TheOpenInventoryPanelMarksUnusableAndSelectedRecords) {
  const auto hat = Clothing("700", 100);
  // Both records share one def, so the panel can tell them apart only by inventory id.
  const auto usable = Owned(hat, 1);
  const auto refused = Owned(hat, 2);
  auto* panel = Engine::GameObject::Create("UI_Panel_Inventory")->AddComponent<UI_Panel_Inventory>();
  // The fourth argument is the owner's check, which here accepts inventory id 1 alone.
  panel->Open(nullptr, nullptr, nullptr, [](const PurchasedItemInfo& record) { return record.invId == 1; }, nullptr);
  ASSERT_EQ(UI_Panel_Inventory::instance(), panel);
  // Each tile gets its own slot and is created while the panel is open, so its badge reflects the
  // panel's check from the start.
  const auto tileOf = [this](const std::shared_ptr<ClothingInfo>& record) {
    return UI_InventoryItem::Create(record, Mode::Trade, Slot(), 1, "", {}, false, false, false);
  };
  UI_InventoryItem* first = tileOf(usable);
  UI_InventoryItem* second = tileOf(refused);
  EXPECT_FALSE(first->groupCantTrade->activeSelf());
  EXPECT_TRUE(second->groupCantTrade->activeSelf());

  // The selection is read when a tile refreshes, so the test refreshes both tiles by hand after
  // changing it.
  panel->AddToSelection(usable);
  first->Refresh();
  second->Refresh();
  EXPECT_TRUE(first->IsCurrent());
  EXPECT_FALSE(second->IsCurrent()) << "same def, another inventory id";
  panel->ResetSelection(true);
  first->Refresh();
  EXPECT_FALSE(first->IsCurrent());

  // An owner without a check: every tile shows the badge. Closed: none does.
  panel->Open(nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(tileOf(usable)->groupCantTrade->activeSelf());
  panel->Close();
  // Closing gives up the shared instance and empties the selection, so a tile made afterwards
  // finds no panel and shows no badge, even for the record refused earlier.
  EXPECT_EQ(UI_Panel_Inventory::instance(), nullptr);
  EXPECT_TRUE(UI_Panel_Inventory::SelectedItems().empty());
  EXPECT_FALSE(tileOf(refused)->groupCantTrade->activeSelf());
  // The panel was opened a second time without being closed first. That counts as another opening
  // but not as a closing, which gives 2 and 1.
  EXPECT_EQ(panel->openings, 2);
  EXPECT_EQ(panel->closings, 1);
}

}  // namespace
