/*
 * Builds the engine objects, charts and user that store window tests run against, and reads back
 * what those windows send. SetUp() registers templates, starts the core and the network, then
 * installs empty charts and a user; a test fills the charts through Clothing(), Global() and
 * Text() before opening what it tests. Requests gather in the network's real server, and Sent()
 * picks them out by command. TearDown() resets state held in statics, which would otherwise reach
 * the next test.
 */
#pragma once
// A live window manager for the store windows and the item tile: the tile template served at its
// bundle path, the OK, yes/no and need-pet popups, the global and text charts, a recording real
// server for the requests sent, and a logged-in local user with gems. Clothing defs are made with
// one or more colour sets and kept in the avatar accessory chart.
#include <memory>
#include <string>
#include <vector>

#include "core/messaging/CoreMessageManager.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/GlobalDef.h"
#include "data/defs/LocalizationDef.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitLayout.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "ui/framework/WindowTestHost.h"
#include "ui/hud/UI_PageSystem.h"
#include "ui/hud/UI_PageSystemPage.h"
#include "ui/inventory/TileCompanions.h"
#include "ui/inventory/UI_InventoryItem.h"
#include "ui/pets/UI_PetTierBadge.h"
#include "world/RoomManager.h"

namespace storetest {

// A test that needs paged grids must register the result of MakePageSystemTemplate() itself:
// SetUp() registers the tile and the popups but not the page system.
class StoreTest : public uitest::WindowTest {
 protected:
  static Engine::GameObject* Child(const std::string& name, Engine::GameObject* parent) {
    Engine::GameObject* c = Engine::GameObject::Create(name);
    c->transform()->SetParent(parent->transform(), false);
    return c;
  }
  template <class T>
  static T* ChildWith(const std::string& name, Engine::GameObject* parent) {
    return Child(name, parent)->AddComponent<T>();
  }

  void SetUp() override {
    RoomManager::currentLevelID = "1446";
    // The templates are in the table before StartCore(), so they can be found from the moment the
    // core runs.
    templates["UI/Windows/UI_Inventory_Item"] = MakeTileTemplate();
    AddPopupTemplate("UI_Popup_OK", {"btn_ok"});
    AddPopupTemplate("UI_Popup_YesNo", {"btn_yes", "btn_no"});
    AddPopupTemplate("UI_Popup_NeedPet", {"btn_ok"});
    StartCore();
    network.Start();
    // The charts start empty. SetInstance() makes each one the chart that lookups by class go to,
    // while the fixture keeps a pointer so that the helpers below can add rows later.
    globals = Engine::GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals->SetInstance();
    texts = Engine::GameObject::Create("texts")->AddComponent<LocalizationChartData>();
    texts->SetInstance();
    accessories = Engine::GameObject::Create("accessories")->AddComponent<AvatarAccessoryChartData>();
    accessories->SetInstance();
    me = UserInfo::Create("ann", UserNameStatus::Moderated, 1);
    UserInfo::Me::SetUser(me);
    // Enough gems and wardrobe room for ordinary purchases. A test of too few gems or a full
    // wardrobe lowers these after SetUp().
    UserInfo::Me::Gems = 500;
    UserInfo::Me::MaxClothingItems = 100;
  }
  void TearDown() override {
    network.Stop();
    UserInfo::Me::Clear();
    // The currencies are statics of the user model and are zeroed here explicitly, so a balance
    // set by one test is not spent by the next.
    UserInfo::Me::Gems = UserInfo::Me::Sapphires = 0;
    RoomManager::currentLevelID.reset();
  }

  // The tile template: the widgets its set-up writes, an upgrade grid and icon template.
  static Engine::GameObject* MakeTileTemplate() {
    Engine::GameObject* go = Engine::GameObject::CreateTemplate("UI_Inventory_Item");
    auto* tile = go->AddComponent<UI_InventoryItem>();
    tile->iconItem = ChildWith<Engine::UITexture>("Icon", go);
    tile->labelItemName = ChildWith<Engine::UILabel>("Name", go);
    tile->spriteBG = ChildWith<Engine::UISprite>("BG", go);
    tile->spriteOverlay = ChildWith<Engine::UISprite>("Overlay", go);
    tile->modelParent = Child("Model", go)->transform();
    tile->groupLoading = Child("Loading", go);
    tile->groupOwned = Child("Owned", go);
    // The count label hangs under the owned group, and the tag background and price under the
    // price tag, so hiding a group hides its labels with it.
    tile->labelQuantityOwned = ChildWith<Engine::UILabel>("Count", tile->groupOwned.get());
    tile->groupPriceTag = Child("PriceTag", go);
    tile->spritePriceTagBG = ChildWith<Engine::UISprite>("TagBG", tile->groupPriceTag.get());
    tile->labelItemPrice = ChildWith<Engine::UILabel>("Price", tile->groupPriceTag.get());
    tile->groupDemoted = Child("Demoted", go);
    tile->groupCantTrade = Child("CantTrade", go);
    tile->groupFavorite = Child("Favorite", go);
    // Both favourite marks sit under the favourite group. They are left active themselves and stay
    // out of sight until that group is shown, when the tile's code has to choose between them.
    tile->groupFavorited = Child("Favorited", tile->groupFavorite.get());
    tile->groupNotFavorited = Child("NotFavorited", tile->groupFavorite.get());
    tile->itemUpgradeGrid = ChildWith<Engine::UIGrid>("Upgrades", go);
    tile->tierBadge = ChildWith<UI_PetTierBadge>("TierBadge", go);
    // The upgrade icon is a separate template and not a child of the tile, so the grid starts with
    // no icons in it.
    Engine::GameObject* icon = Engine::GameObject::CreateTemplate("UpgradeIcon");
    icon->AddComponent<UI_ItemUpgrade>();
    tile->itemUpgradeIconTemplate = icon;
    // These groups start hidden, so a test that finds one active knows that the tile's set-up
    // turned it on.
    for (auto* group : {tile->groupOwned.get(), tile->groupPriceTag.get(), tile->groupDemoted.get(),
                        tile->groupCantTrade.get(), tile->groupFavorite.get(), tile->groupLoading.get()})
      group->SetActive(false);
    return go;
  }

  // The paged list the windows' grids are made from: one page of tiles, no arrows.
  static Engine::GameObject* MakePageSystemTemplate() {
    Engine::GameObject* go = Engine::GameObject::CreateTemplate("UI_PageSystem");
    auto* grid = go->AddComponent<UI_PageSystem>();
    grid->panelPageSystem = ChildWith<Engine::UIPanel>("Panel", go);
    grid->panelGrid = ChildWith<Engine::UIPanel>("Pages", grid->panelPageSystem->gameObject());
    grid->panelArrows = ChildWith<Engine::UIPanel>("Arrows", go);
    // The scroll view and the centring component share the "Pages" object with its panel, and the
    // page grid is a child of it, so pages added to the grid lie inside the scrolled area.
    grid->scrollView = grid->panelGrid->gameObject()->AddComponent<Engine::UIScrollView>();
    grid->centerOnChild = grid->scrollView->gameObject()->AddComponent<Engine::UICenterOnChild>();
    grid->grid = ChildWith<Engine::UIGrid>("PageGrid", grid->panelGrid->gameObject());
    Engine::GameObject* pageObject = Child("PageTemplate", go);
    // The model page is switched off before its components are added, and it sits beside the
    // panels and not in the page grid, so it is not counted or shown as a page.
    pageObject->SetActive(false);
    auto* page = pageObject->AddComponent<UI_PageSystemPage>();
    page->widget = pageObject->AddComponent<Engine::UIWidget>();
    page->grid = ChildWith<Engine::UIGrid>("Tiles", pageObject);
    grid->pageSystemItemTemplate = page;
    return go;
  }

  // Each inner list is one colour set; the default is a single set of four colour ids. Pass two
  // inner lists for an item that offers a choice of colours. The price is in gems, so it is
  // weighed against the 500 that SetUp() gives.
  std::shared_ptr<AvatarAccessoryDef> Clothing(const std::string& id, int32_t cost,
                                               std::vector<std::vector<std::string>> colors = {{"1", "2", "3", "4"}}) {
    auto def = std::make_shared<AvatarAccessoryDef>();
    def->defID = id;
    def->defName = "Clothing" + id;
    def->_cost = cost;
    def->_currencyType = CurrencyType::Gems;
    def->colorDefIDs = std::move(colors);
    def->parentChartName = "AvatarAccessoryChart";
    accessories->CacheDef(def);
    return def;
  }
  // Sets the number, text and flag of one setting together, so arguments left out give their
  // defaults. Each call builds a new def and does not edit an earlier one with the same id.
  void Global(const std::string& id, int32_t value, const std::string& text = "", bool flag = false) {
    auto def = std::make_shared<GlobalDef>();
    def->defID = id;
    def->intValue = value;
    def->stringValue = text;
    def->boolValue = flag;
    globals->CacheDef(def);
  }
  void Text(const std::string& id, const std::string& text) {
    auto def = std::make_shared<LocalizationDef>();
    def->defID = id;
    def->localizedString = text;
    texts->CacheDef(def);
  }
  // The requests sent with that command, oldest first.
  std::vector<std::vector<std::string>> Sent(const std::string& cmd) const {
    // The command must match exactly, and only the parameters are returned. An empty result means
    // that nothing was sent with it, which is how a test checks that a purchase was held back.
    std::vector<std::vector<std::string>> found;
    for (const auto& r : network.real->requests)
      if (r.command == cmd) found.push_back(r.parameters);
    return found;
  }

  uitest::RecordingNetwork network;
  // Plain pointers to components that belong to their game objects; the fixture does not delete
  // them. They are null until SetUp() has run.
  GlobalChartData* globals = nullptr;
  LocalizationChartData* texts = nullptr;
  AvatarAccessoryChartData* accessories = nullptr;
  std::shared_ptr<UserInfo> me;
};

}  // namespace storetest
