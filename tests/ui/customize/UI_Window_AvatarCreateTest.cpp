// The animal window on a live window manager: the grid's filters and builds, the preview on the
// dais with its price, and a buy without a chosen animal. Animals are defs of the avatar chart;
// the shop list "18723" is a list def; previews that must be finished are bodies built from a
// cached model.
#include "ui/customize/UI_Window_AvatarCreate.h"

#include <memory>
#include <string>
#include <vector>

#include "../stores/StoreTestHost.h"
#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "content/cache/CacheManager.h"
#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/catalogue/OfferDefs.h"
#include "data/charts/AvatarAccessorySetChartData.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/BundlePackChartData.h"
#include "data/charts/ListChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "data/defs/ListDef.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitLayout.h"
#include "model/AvatarInfo.h"
#include "model/DenAccessoryInfo.h"
#include "net/LoginStatus.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/EventID.h"
#include "net/replies/EventParams.h"
#include "net/replies/XtRouter.h"
#include "net/wire/XtReader.h"
#include "ui/customize/UI_Btn_AvatarSelect.h"
#include "ui/customize/UI_SelectName.h"
#include "ui/customize/UI_Window_CreateAName.h"
#include "ui/hud/UI_PageSystem.h"
#include "ui/hud/UI_PageSystemPage.h"
#include "ui/stores/AttributionManager.h"
#include "ui/stores/UI_BundleItemList.h"
#include "ui/stores/UI_Window_Upsell.h"
#include "ui/widgets/UI_Btn_Toggle.h"
#include "ui/framework/KVRTWindowManager.h"
#include "world/AvatarManager.h"

namespace {

using Engine::GameObject;
using Window = UI_Window_AvatarCreate;
using CreateMode = UI_Window_AvatarCreate::Mode;
using Strings = std::vector<std::string>;

class UI_Window_AvatarCreateTest : public storetest::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    AddPopupTemplate("UI_Popup_NeedSapphires", {"btn_ok"});
    AddPopupTemplate("UI_Popup_NeedGems", {"btn_ok"});
    AddTemplate<UI_Window_Upsell>(UI_Window_Upsell::_windowId);
    AvatarManager::ResetStatics();
    Window::ResetForTests();
    AttributionManager::guestCreations.clear();
    loading_ = GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    LoadingManager::SetQueueMessages(false);
    cache_ = GameObject::Create("CacheManager")->AddComponent<CacheManager>();
    cache_->InitInternal();
    cache_->Init();
    animals_ = GameObject::Create("animals")->AddComponent<AvatarChartData>();
    animals_->SetInstance();
    lists_ = GameObject::Create("lists")->AddComponent<ListChartData>();
    lists_->SetInstance();
    bundles_ = GameObject::Create("bundles")->AddComponent<BundlePackChartData>();
    bundles_->SetInstance();
    GameObject* preview = GameObject::CreateTemplate("SelectionAvatar");
    preview->AddComponent<ActorBase>();
    preview->AddComponent<ActorMesh>();
    AvatarManager::SetActorTemplate(Window::kPreviewTemplate, preview);
    templates["UI/Windows/UI_PageSystem/"] = MakePageSystemTemplate();
    BuildWindowTemplate();
    BuildNamingTemplate();
    Animal("101", 100, CurrencyType::Gems);
    Animal("102", 100, CurrencyType::Gems)->isAlpha_ = true;  // not for sale
    Animal("103", 40, CurrencyType::Sapphires);
    Animal("105", 100, CurrencyType::Gems);
    ShopList({"101", "102", "103"});
    Text("n101", "Wolf");
    Text("n103", "Fox");
    for (const auto& [id, text] : std::vector<std::pair<std::string, std::string>>{
             {"501", "Star"}, {"511", "Fire"}, {"521", "fly"}})
      Text(id, text);
    Text("17638", "Could not make the animal");
    Text("17637", "Error");
    Text("20927", "At most {0} animals");
    Text("17386", "Limit reached");
    UserInfo::Me::MaxAvatars = 10;
    UserInfo::Me::PendingFlags = 1;  // a registered account
    auto current = std::make_shared<AvatarInfo>(7);
    current->setDefID("101");
    me->AddAvatar(current);
    me->CurrentAvInfo = current;
  }
  void TearDown() override {
    AvatarManager::ResetStatics();
    Window::ResetForTests();
    UserInfo::Me::PendingFlags = 0;
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    CacheManager::ResetStatics();
    StoreTest::TearDown();
  }

  std::shared_ptr<AvatarDef> Animal(const std::string& id, int32_t cost, CurrencyType currency) {
    auto def = std::make_shared<AvatarDef>();
    def->defID = id;
    def->defName = "Avatar_" + id;
    def->localizedNameID = "n" + id;
    def->bundleID = "wolf";
    def->fullBundleID = "/avatars/wolf/";
    def->_cost = cost;
    def->_currencyType = currency;
    def->uiDaisRotation = 20;
    def->parentChartName = "AvatarChart";
    animals_->CacheDef(def);
    return def;
  }
  void ShopList(Strings ids) {
    auto list = std::make_shared<ListDef>();
    list->defID = Window::kShopList;
    list->refs = std::move(ids);
    lists_->CacheDef(list);
  }
  Window::AvatarDefs Defs(const Strings& ids) {
    Window::AvatarDefs out;
    for (const auto& id : ids) out.push_back(AvatarChartData::GetDefWithDefID(id, false));
    return out;
  }

  static GameObject* MakePageSystemTemplate() {
    GameObject* go = GameObject::CreateTemplate("UI_PageSystem");
    auto* grid = go->AddComponent<UI_PageSystem>();
    grid->panelPageSystem = ChildWith<Engine::UIPanel>("Panel", go);
    grid->panelGrid = ChildWith<Engine::UIPanel>("Pages", grid->panelPageSystem->gameObject());
    grid->panelArrows = ChildWith<Engine::UIPanel>("Arrows", go);
    grid->scrollView = grid->panelGrid->gameObject()->AddComponent<Engine::UIScrollView>();
    grid->centerOnChild = grid->scrollView->gameObject()->AddComponent<Engine::UICenterOnChild>();
    grid->grid = ChildWith<Engine::UIGrid>("PageGrid", grid->panelGrid->gameObject());
    GameObject* pageObject = Child("PageTemplate", go);
    pageObject->SetActive(false);
    auto* page = pageObject->AddComponent<UI_PageSystemPage>();
    page->widget = pageObject->AddComponent<Engine::UIWidget>();
    page->grid = ChildWith<Engine::UIGrid>("Tiles", pageObject);
    grid->pageSystemItemTemplate = page;
    return go;
  }
  void BuildWindowTemplate() {
    Window* w = AddTemplate<Window>(Window::_windowId);
    GameObject* root = w->gameObject();
    GameObject* entry = Child("AnimalEntry", root);
    entry->SetActive(false);
    entry->AddComponent<UI_Btn_AvatarSelect>();
    w->buttonTemplate = entry;
    w->avatarParent = Child("Dais", root)->transform();
    w->labelAvatarName = ChildWith<Engine::UILabel>("AnimalName", root);
    w->groupNameBadge = Child("NameBadge", root);
    w->groupLoading = Child("Loading", root);
    w->groupLoading->SetActive(false);
    w->group2DUI = Child("2DUI", root);
    w->groupPriceTag = Child("PriceTag", root);
    w->bundleItemPrice = ChildWith<Engine::UILabel>("Price", w->groupPriceTag.get());
    w->buttonBuy = ChildWith<Engine::UIButton>("btn_Buy", root);
    w->groupBundleOn = Child("BundleOn", root);
    w->groupBundleOff = Child("BundleOff", root);
    w->bundleToggle = ChildWith<UI_Btn_Toggle>("BundleToggle", root);
    w->bundleItemList = ChildWith<UI_BundleItemList>("BundleList", root);
    w->groupMemberColorSwap = {Child("ColorSwap", root)};
    w->groupOnIfMemberColorIndexSelected = {Child("MemberColor", root)};
  }
  void BuildNamingTemplate() {
    auto* n = AddTemplate<UI_Window_CreateAName>(UI_Window_CreateAName::_windowId);
    GameObject* root = n->gameObject();
    n->labelGeneratedName = ChildWith<Engine::UILabel>("Name", root);
    Engine::Ref<UI_SelectName>* wheels[] = {&n->nameGenerator.nameSelector01, &n->nameGenerator.nameSelector02,
                                            &n->nameGenerator.nameSelector03};
    for (int i = 0; i < 3; ++i) {
      auto* wheel = ChildWith<UI_SelectName>("Wheel" + std::to_string(i + 1), root);
      wheel->BarrelIndex = i + 1;
      wheel->buildOnStart = false;
      wheel->createNameWindow = n;
      *wheels[i] = wheel;
    }
  }

  Window* OpenWindow(const Strings& ids, CreateMode mode, std::shared_ptr<DenAccessoryInfo> token = nullptr) {
    Window::Open(Defs(ids), mode, "", nullptr, nullptr, std::move(token), [this](bool ok) { bought.push_back(ok); });
    t.Frames(8);
    return Window::instance();
  }
  static Strings Listed(const Window& window) {
    Strings ids;
    for (const auto& record : window.pageSystemInfo->GetAllPurchasableItemInfosAsType<AvatarInfo>())
      ids.push_back(record->defID());
    return ids;
  }
  // A body built from a cached model under `parent`, its accessories done.
  ActorBase* Built(const std::string& defId, int32_t invId, Engine::Transform* parent) {
    GameObject* model = GameObject::Create("WolfModel");
    model->AddComponent<Engine::Animator>();
    GameObject* skin = GameObject::Create("WolfBody");
    skin->AddComponent<Engine::SkinnedMeshRenderer>();
    skin->transform()->SetParent(model->transform(), false);
    cache_->SetInstanceWithHash(CacheGroup::ActorMesh, "wolfHigh", model, false);
    GameObject* go = GameObject::Create("(Avatar) " + defId);
    go->transform()->SetParent(parent, false);
    auto* actor = go->AddComponent<ActorBase>();
    auto record = std::make_shared<AvatarInfo>(invId);
    record->setDefID(defId);
    record->SetLocalizedName(std::string("Wolf"));
    actor->setInfo(record);
    ActorMesh* mesh = go->AddComponent<ActorMesh>();
    mesh->SetAvatarDef(AvatarChartData::GetDefWithDefID(defId, false));
    const Engine::Coroutine build = mesh->StartBuild(AssetQualityLevel::High, AssetQualityLevel::High);
    for (int i = 0; i < 200 && !build.IsFinished(); ++i) t.Frames(1);
    mesh->finishedBuildingAccessories = true;
    return actor;
  }
  // A choice button holding a finished model of the animal.
  UI_Btn_AvatarSelect* Choice(const std::string& defId, int32_t invId) {
    auto* button = GameObject::Create("Choice" + defId)->AddComponent<UI_Btn_AvatarSelect>();
    ActorBase* model = Built(defId, invId, button->transform());
    button->actorInfo = model->info();
    return button;
  }
  // Chooses the animal and waits for the price.
  void Choose(Window& window, UI_Btn_AvatarSelect* button) {
    window.UpdateSelectedAvatar(button);
    t.Frames(4);
  }
  static void Arrive(const std::string& line) { Xt::XtRouter::OnStringMessage(XtReader::Split(line)); }
  UI_Window_CreateAName* NameIt() {
    t.Frames(8);
    UI_Window_CreateAName* naming = UI_Window_CreateAName::instance();
    if (!naming) return nullptr;
    naming->nameGenerator.nameSelector01->BuildList(Strings{"501"});
    naming->nameGenerator.nameSelector02->BuildList(Strings{"511"});
    naming->nameGenerator.nameSelector03->BuildList(Strings{"521"});
    t.Frames(30);
    return naming;
  }

  LoadingManager* loading_ = nullptr;
  CacheManager* cache_ = nullptr;
  AvatarChartData* animals_ = nullptr;
  ListChartData* lists_ = nullptr;
  BundlePackChartData* bundles_ = nullptr;
  std::vector<bool> bought;
};

TEST_F(UI_Window_AvatarCreateTest, TheGridLeavesOutWhatIsNotForSaleAndWhatTheShopListLacks) {
  struct Case {
    CreateMode mode;
    Strings listed;
  } cases[] = {{CreateMode::Purchase, {"101", "103"}}, {CreateMode::Token, {"101", "102", "103"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    t.log().Clear();
    Window* window = OpenWindow({"101", "102", "103", "105"}, c.mode);
    ASSERT_NE(window, nullptr) << t.log().Dump();
    EXPECT_EQ(Listed(*window), c.listed);
    EXPECT_EQ(t.log().Count("Avatar not available in ListDefDefines.AVATAR_SHOP: [105]"), 1u);
    window->Close(true, false);
    t.Frames(4);
  }
}

TEST_F(UI_Window_AvatarCreateTest, ASecondBuildDuringABuildIsIgnoredAndAnEmptyBuildBlocksNothing) {
  Window* window = OpenWindow({"105"}, CreateMode::Purchase);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Listed(*window).empty());
  EXPECT_FALSE(window->_buildButtonsRoutine.IsRunning()) << "the empty build has ended";
  window->BuildButtons(Defs({"101"}));
  window->BuildButtons(Defs({"103"}));
  t.Frames(8);
  EXPECT_EQ(Listed(*window), (Strings{"101"}));
}

TEST_F(UI_Window_AvatarCreateTest, BuyingBeforeAnyChoiceNamesNothing) {
  Window* window = OpenWindow({"101"}, CreateMode::Purchase);
  ASSERT_NE(window, nullptr);
  window->BtnClicked_CreateAvatar();
  t.Frames(4);
  EXPECT_EQ(UI_Window_CreateAName::instance(), nullptr);
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(UI_Window_AvatarCreateTest, TheChosenAnimalTurnsOnTheDaisWithItsPrice) {
  Window* window = OpenWindow({"101", "103"}, CreateMode::Purchase);
  ASSERT_NE(window, nullptr);
  UI_Btn_AvatarSelect* wolf = Choice("101", -100);
  Choose(*window, wolf);
  ActorBase* shown = window->_spawnedAvatar.get();
  ASSERT_NE(shown, nullptr) << t.log().Dump();
  EXPECT_EQ(shown->transform()->parent(), window->avatarParent.get());
  EXPECT_NEAR(window->avatarParent->eulerAngles().y, 150, 0.01);
  EXPECT_NEAR(shown->transform()->localEulerAngles().y, 20, 0.01);
  EXPECT_EQ(window->labelAvatarName->text, "Wolf");
  EXPECT_EQ(window->bundleItemPrice->text, "100");
  EXPECT_TRUE(wolf->IsSelected());
  // The same animal again changes nothing; another species hides the first preview.
  Choose(*window, wolf);
  EXPECT_EQ(window->_spawnedAvatar.get(), shown);
  Choose(*window, Choice("103", -101));
  EXPECT_NE(window->_spawnedAvatar.get(), shown);
  EXPECT_FALSE(shown->gameObject()->activeSelf());
  EXPECT_EQ(window->bundleItemPrice->text, "40");
}

}  // namespace
