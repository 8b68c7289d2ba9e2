// The animal window on a live window manager: the grid's filters and builds, the preview on the
// dais with its price, and a buy without a chosen animal. Animals are defs of the avatar chart;
// the shop list "18723" is a list def; previews that must be finished are bodies built from a
// cached model.
#include "ui/customize/UI_Window_AvatarCreate.h"

#include <chrono>
#include <memory>
#include <optional>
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
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "net/LoginStatus.h"
#include "net/connection/FakeServerManager.h"
#include "net/connection/KVRTServerEnvironment.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/RealServerManager.h"
#include "net/replies/AvatarListMessage.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/avatar/AvatarMessages.h"
#include "support/FaultHttpServer.h"
#include "util/DateTime.h"
#include "core/messaging/EventID.h"
#include "net/replies/EventParams.h"
#include "net/replies/XtRouter.h"
#include "net/wire/XtReader.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/customize/UI_AvatarViewer.h"
#include "ui/customize/UI_Btn_AvatarSelect.h"
#include "ui/customize/UI_Window_AvatarClothing.h"
#include "ui/customize/UI_SelectName.h"
#include "ui/customize/UI_Window_CreateAName.h"
#include "ui/hud/UI_PageSystem.h"
#include "ui/hud/UI_PageSystemPage.h"
#include "ui/inventory/UI_Window_InventorySelection.h"
#include "ui/stores/AttributionManager.h"
#include "ui/stores/UI_BundleItemList.h"
#include "ui/stores/UI_Window_Upsell.h"
#include "ui/widgets/UI_Btn_Toggle.h"
#include "ui/framework/KVRTWindowManager.h"
#include "actors/AvatarManager.h"

namespace {

using Engine::GameObject;
using Window = UI_Window_AvatarCreate;
using CreateMode = UI_Window_AvatarCreate::Mode;
using Strings = std::vector<std::string>;

// Bits of the account's pending flags.
constexpr uint32_t kRegistered = 1u << 1;
// Another bit than kRegistered's, so the fast-pass test can set both with |.
constexpr uint32_t kFastPassPending = 1u << 4;

// Fixture for the whole purchase road. OpenWindow opens the window on a list of animals, Choice
// and Choose put one on the dais, a button press starts the buy, NameIt readies the naming window,
// and AddSent or Arrive handle the request and its reply. The buyer's callback results gather in
// bought.
class UI_Window_AvatarCreateTest : public storetest::StoreTest {
 protected:
  // The base comes first, since the window manager, texts and player used here are its own. The
  // charts and templates must be in place before a test opens the window.
  void SetUp() override {
    StoreTest::SetUp();
    AddPopupTemplate("UI_Popup_NeedSapphires", {"btn_ok"});
    AddPopupTemplate("UI_Popup_NeedGems", {"btn_ok"});
    AddTemplate<UI_Window_Upsell>(UI_Window_Upsell::_windowId);
    // Cleared before the preview template is registered below; clearing later would drop it.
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
    // The window's own preview has a body and a mesh component but no model, so tests that need a
    // finished body make one with Built or set the finished flag by hand.
    GameObject* preview = GameObject::CreateTemplate("SelectionAvatar");
    preview->AddComponent<ActorBase>();
    preview->AddComponent<ActorMesh>();
    AvatarManager::SetActorTemplate(Window::kPreviewTemplate, preview);
    previewTemplate_ = preview;
    templates["UI/Windows/UI_PageSystem/"] = MakePageSystemTemplate();
    BuildWindowTemplate();
    BuildNamingTemplate();
    // 101 and 103 can be bought, one for each currency. 105 could be sold but is missing from the
    // shop list, so a window opened with 105 alone has an empty grid.
    Animal("101", 100, CurrencyType::Gems);
    Animal("102", 100, CurrencyType::Gems)->isAlpha_ = true;  // not for sale
    Animal("103", 40, CurrencyType::Sapphires);
    Animal("105", 100, CurrencyType::Gems);
    ShopList({"101", "102", "103"});
    Text("n101", "Wolf");
    Text("n103", "Fox");
    // One part for each name wheel. The last is in lower case because it is joined to the second
    // without a space: "Star", "Fire" and "fly" give "Star Firefly".
    for (const auto& [id, text] : std::vector<std::pair<std::string, std::string>>{
             {"501", "Star"}, {"511", "Fire"}, {"521", "fly"}})
      Text(id, text);
    Text("17638", "Could not make the animal");
    Text("17637", "Error");
    // {0} is filled with the player's MaxAvatars, so a cap of 1 reads "At most 1 animals".
    Text("20927", "At most {0} animals");
    Text("17386", "Limit reached");
    // The player owns one animal, so 10 leaves room; tests of the cap lower it to 1.
    UserInfo::Me::MaxAvatars = 10;
    // Without this bit the player counts as a guest, which changes the popup shown when gems are
    // short.
    UserInfo::Me::PendingFlags = kRegistered;
    // The animal owned from the start has inventory id 7. Tests compare the current animal with 7
    // to see whether a buy replaced it.
    auto current = std::make_shared<AvatarInfo>(7);
    current->setDefID("101");
    me->AddAvatar(current);
    me->CurrentAvInfo = current;
  }
  // Undoes the statics set here, then takes the loading manager down before its object is
  // destroyed. The base goes last because the engine objects used here run on it.
  void TearDown() override {
    AvatarManager::ResetStatics();
    Window::ResetForTests();
    UserInfo::Me::PendingFlags = 0;
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    CacheManager::ResetStatics();
    StoreTest::TearDown();
  }

  // Caches an animal and returns the same shared def, so a change made afterwards, such as
  // isAlpha_ on 102, is seen by the chart as well. The name is looked up under "n" plus the id:
  // 101 reads the text n101.
  std::shared_ptr<AvatarDef> Animal(const std::string& id, int32_t cost, CurrencyType currency) {
    auto def = std::make_shared<AvatarDef>();
    def->defID = id;
    def->defName = "Avatar_" + id;
    def->localizedNameID = "n" + id;
    def->bundleID = "wolf";
    def->fullBundleID = "/avatars/wolf/";
    def->_cost = cost;
    def->_currencyType = currency;
    // The preview's own turn on the dais, in degrees; the dais test expects it as the body's local
    // y angle.
    def->uiDaisRotation = 20;
    def->parentChartName = "AvatarChart";
    def->petTraitRef = "-1";  // an animal, not a pet
    animals_->CacheDef(def);
    return def;
  }
  void ShopList(Strings ids) {
    auto list = std::make_shared<ListDef>();
    // The window's own constant, so its lookup finds this list.
    list->defID = Window::kShopList;
    list->refs = std::move(ids);
    lists_->CacheDef(list);
  }
  // Resolves the ids through the chart, so an animal must be cached with Animal before it is asked
  // for here.
  Window::AvatarDefs Defs(const Strings& ids) {
    Window::AvatarDefs out;
    for (const auto& id : ids) out.push_back(AvatarChartData::GetDefWithDefID(id, false));
    return out;
  }

  // Wires by hand the fields the window works with. A field the window starts to use must be added
  // here too, or it stays unset in these tests.
  void BuildWindowTemplate() {
    Window* w = AddTemplate<Window>(Window::_windowId);
    GameObject* root = w->gameObject();
    GameObject* entry = Child("AnimalEntry", root);
    // The template is a child of the window itself; kept inactive, it does not count as an entry
    // of the grid.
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
    // The state ids are what OnBundleToggled receives, so they must match the "on" the bundle test
    // passes.
    w->bundleToggle->toggleStates = {{.stateID = "on"}, {.stateID = "off"}};
    w->bundleItemList = ChildWith<UI_BundleItemList>("BundleList", root);
    w->groupMemberColorSwap = {Child("ColorSwap", root)};
    w->groupOnIfMemberColorIndexSelected = {Child("MemberColor", root)};
  }
  void BuildNamingTemplate() {
    auto* n = AddTemplate<UI_Window_CreateAName>(UI_Window_CreateAName::_windowId);
    GameObject* root = n->gameObject();
    n->labelGeneratedName = ChildWith<Engine::UILabel>("Name", root);
    n->buttonPlay = ChildWith<Engine::UIButton>("btn_Play", root);
    n->buttonPurchase = ChildWith<Engine::UIButton>("btn_Purchase", root);
    // Pointers to the three separate selector fields, so the loop below can fill them by index.
    Engine::Ref<UI_SelectName>* wheels[] = {&n->nameGenerator.nameSelector01, &n->nameGenerator.nameSelector02,
                                            &n->nameGenerator.nameSelector03};
    for (int i = 0; i < 3; ++i) {
      auto* wheel = ChildWith<UI_SelectName>("Wheel" + std::to_string(i + 1), root);
      // The barrels count from 1 while the loop counts from 0.
      wheel->BarrelIndex = i + 1;
      // The wheels do not fill themselves; NameIt gives each a list of one known part.
      wheel->buildOnStart = false;
      wheel->createNameWindow = n;
      *wheels[i] = wheel;
    }
  }

  // Opens the window and lets eight frames pass for the opening and the grid's build. The callback
  // holds the fixture and adds each result to bought. The result is null when no window opened, so
  // callers check it first.
  Window* OpenWindow(const Strings& ids, CreateMode mode, std::shared_ptr<DenAccessoryInfo> token = nullptr) {
    Window::Open(Defs(ids), mode, "", nullptr, nullptr, std::move(token), [this](bool ok) { bought.push_back(ok); });
    t.Frames(8);
    return Window::instance();
  }
  // Reads the records handed to the page system, in their order, and not the button objects, so it
  // does not depend on which page is showing.
  static Strings Listed(const Window& window) {
    Strings ids;
    for (const auto& record : window.pageSystemInfo->GetAllPurchasableItemInfosAsType<AvatarInfo>())
      ids.push_back(record->defID());
    return ids;
  }
  // A body built from a cached model under `parent`, its accessories done.
  ActorBase* Built(const std::string& defId, int32_t invId, Engine::Transform* parent) {
    // The parts of a model as the build expects to find it: an animator at the root and a skinned
    // mesh on a child.
    GameObject* model = GameObject::Create("WolfModel");
    model->AddComponent<Engine::Animator>();
    GameObject* skin = GameObject::Create("WolfBody");
    skin->AddComponent<Engine::SkinnedMeshRenderer>();
    skin->transform()->SetParent(model->transform(), false);
    // Must be cached before StartBuild. The key joins the def's bundleID "wolf" with the High
    // quality asked for below, so the build takes this model instead of loading one.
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
    // The build runs over frames. The loop stops after 200 of them, so a build that hangs ends in
    // a failed check and not in an endless test.
    const Engine::Coroutine build = mesh->StartBuild(AssetQualityLevel::High, AssetQualityLevel::High);
    for (int i = 0; i < 200 && !build.IsFinished(); ++i) t.Frames(1);
    // Set by hand, as the body is given no accessories to load.
    mesh->finishedBuildingAccessories = true;
    return actor;
  }
  // A choice button holding a finished model of the animal.
  UI_Btn_AvatarSelect* Choice(const std::string& defId, int32_t invId) {
    // This button stands outside the window's grid. It shares the record of its model, so the
    // window finds the animal's def id and a finished body from the button alone. The tests pass
    // negative ids, which cannot be mistaken for the owned animal 7.
    auto* button = GameObject::Create("Choice" + defId)->AddComponent<UI_Btn_AvatarSelect>();
    ActorBase* model = Built(defId, invId, button->transform());
    button->actorInfo = model->info();
    return button;
  }
  // Chooses the animal and waits for the price.
  void Choose(Window& window, UI_Btn_AvatarSelect* button) {
    // The choice takes effect over the next frames: the preview is spawned and the price filled
    // in, so nothing is read before they have passed.
    window.UpdateSelectedAvatar(button);
    t.Frames(4);
  }
  // The one add request sent, without its signature.
  Strings AddSent() const {
    // Returns an empty list unless exactly one "ab" with at least six fields was sent, so a
    // request sent twice fails the comparison just as a missing one does. The fields are the three
    // name parts, the animal, the token flag and the token's inventory id: 501, 511, 521, 101, 0,
    // -1 for a plain purchase.
    const auto sent = Sent("ab");
    if (sent.size() != 1 || sent[0].size() < 6) return {};
    return Strings(sent[0].begin(), sent[0].begin() + 6);
  }
  // Takes a raw line through the router, so the reply reaches the window by way of its message as
  // it would in play.
  static void Arrive(const std::string& line) { Xt::XtRouter::OnStringMessage(XtReader::Split(line)); }
  // Waits for the naming window and gives each wheel a single part, then lets the wheels settle
  // for 30 frames. With one part a wheel, pressing OK without a choice still yields 501, 511 and
  // 521. Null means the naming window did not open.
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
  GameObject* previewTemplate_ = nullptr;
  // One entry for each call of the buyer's callback, over all windows a test opens; loops that
  // compare it clear it first.
  std::vector<bool> bought;
};

// A purchase drops 102, which is not for sale, while a token window still lists it. 105 is dropped
// in both modes because the shop list lacks it, and that is logged.
TEST_F(UI_Window_AvatarCreateTest, TheGridLeavesOutWhatIsNotForSaleAndWhatTheShopListLacks) {
  struct Case {
    CreateMode mode;
    Strings listed;
  } cases[] = {{CreateMode::Purchase, {"101", "103"}}, {CreateMode::Token, {"101", "102", "103"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Cleared each round, so the count of one below belongs to this window alone.
    t.log().Clear();
    Window* window = OpenWindow({"101", "102", "103", "105"}, c.mode);
    ASSERT_NE(window, nullptr) << t.log().Dump();
    EXPECT_EQ(Listed(*window), c.listed);
    EXPECT_EQ(t.log().Count("Avatar not available in ListDefDefines.AVATAR_SHOP: [105]"), 1u);
    // The window must be gone before the next round, or its opening would meet the old instance.
    window->Close(true, false);
    t.Frames(4);
  }
}

TEST_F(UI_Window_AvatarCreateTest, ASecondBuildDuringABuildIsIgnoredAndAnEmptyBuildBlocksNothing) {
  // 105 is not in the shop list, so this first build has nothing to make. It must still end: were
  // its routine left running, the build of 101 below would be ignored.
  Window* window = OpenWindow({"105"}, CreateMode::Purchase);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Listed(*window).empty());
  EXPECT_FALSE(window->_buildButtonsRoutine.IsRunning()) << "the empty build has ended";
  window->BuildButtons(Defs({"101"}));
  // No frame passes between the two calls, so the first build is still under way when this one
  // arrives and 103 never reaches the grid.
  window->BuildButtons(Defs({"103"}));
  t.Frames(8);
  EXPECT_EQ(Listed(*window), (Strings{"101"}));
}

TEST_F(UI_Window_AvatarCreateTest, TheInventorySelectionUnderneathHidesItsGroupAndRebuildsAfterTheClose) {
  for (const bool underneath : {false, true}) {
    SCOPED_TRACE(underneath ? "the inventory selection is there" : "none");
    // These are statics of the inventory selection, set afresh each round so that the second does
    // not inherit the first one's counts.
    UI_Window_InventorySelection::exists = underneath;
    UI_Window_InventorySelection::groupHideShown = true;
    UI_Window_InventorySelection::buttonBuilds = 0;
    Window* window = OpenWindow({"101"}, CreateMode::Purchase);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(UI_Window_InventorySelection::groupHideShown, !underneath);
    window->Close(true, false);
    t.Frames(4);
    EXPECT_TRUE(UI_Window_InventorySelection::groupHideShown);
    // The rebuild belongs to the close: one build when the selection is underneath, none when it
    // is absent.
    EXPECT_EQ(UI_Window_InventorySelection::buttonBuilds, underneath ? 1 : 0);
  }
  // The loop ends with the selection present; left so, the static would reach later tests.
  UI_Window_InventorySelection::exists = false;
}

TEST_F(UI_Window_AvatarCreateTest, BuyingBeforeAnyChoiceNamesNothing) {
  Window* window = OpenWindow({"101"}, CreateMode::Purchase);
  ASSERT_NE(window, nullptr);
  // The grid holds 101, but nothing has been chosen. The press must open neither the naming window
  // nor a popup.
  window->BtnClicked_CreateAvatar();
  t.Frames(4);
  EXPECT_EQ(UI_Window_CreateAName::instance(), nullptr);
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(UI_Window_AvatarCreateTest, AChoiceTheAvatarChartLacksShowsNoPriceAndBuysNothing) {
  Window* window = OpenWindow({"105"}, CreateMode::Purchase);  // an empty grid: no entry of its own chosen
  ASSERT_NE(window, nullptr);
  // Built while the chart still knows 101, since Built resolves the def there.
  UI_Btn_AvatarSelect* stray = Choice("101", -100);
  // The chart drops its defs (as a reload does); the button's record keeps its own.
  animals_->ClearParsedDefs();
  Choose(*window, stray);
  EXPECT_EQ(t.log().Count("Unable to find avatarDef: 101"), 1u);
  // The choice finds no def, so none is kept, the price label stays empty and the buy has nothing
  // to act on.
  EXPECT_EQ(window->_thisAvatarDef, nullptr);
  EXPECT_EQ(window->bundleItemPrice->text, "");
  window->BtnClicked_CreateAvatar();
  t.Frames(4);
  EXPECT_EQ(UI_Window_CreateAName::instance(), nullptr);
  EXPECT_EQ(Shown(), nullptr);
}

// Follows one choice to the dais, then repeats it, then changes the species, and checks what each
// does to the preview.
TEST_F(UI_Window_AvatarCreateTest, TheChosenAnimalTurnsOnTheDaisWithItsPrice) {
  Window* window = OpenWindow({"101", "103"}, CreateMode::Purchase);
  ASSERT_NE(window, nullptr);
  UI_Btn_AvatarSelect* wolf = Choice("101", -100);
  Choose(*window, wolf);
  ActorBase* shown = window->_spawnedAvatar.get();
  ASSERT_NE(shown, nullptr) << t.log().Dump();
  EXPECT_EQ(shown->transform()->parent(), window->avatarParent.get());
  // The two turns are separate: the dais itself stands at 150 degrees, and the animal adds the 20
  // of its def's uiDaisRotation as a local angle.
  EXPECT_NEAR(window->avatarParent->eulerAngles().y, 150, 0.01);
  EXPECT_NEAR(shown->transform()->localEulerAngles().y, 20, 0.01);
  EXPECT_EQ(window->labelAvatarName->text, "Wolf");
  EXPECT_EQ(window->bundleItemPrice->text, "100");
  EXPECT_TRUE(wolf->IsSelected());
  // The same animal again changes nothing; another species hides the first preview.
  Choose(*window, wolf);
  EXPECT_EQ(window->_spawnedAvatar.get(), shown);
  // The old preview is hidden and not destroyed, which is why shown may still be read after the
  // change.
  Choose(*window, Choice("103", -101));
  EXPECT_NE(window->_spawnedAvatar.get(), shown);
  EXPECT_FALSE(shown->gameObject()->activeSelf());
  EXPECT_EQ(window->bundleItemPrice->text, "40");
}

TEST_F(UI_Window_AvatarCreateTest, TheChosenNameSendsTheAddAndItsReplyMakesTheNewAnimalCurrent) {
  Window* window = OpenWindow({"101"}, CreateMode::Purchase);
  ASSERT_NE(window, nullptr);
  Choose(*window, Choice("101", -100));
  window->BtnClicked_CreateAvatar();
  UI_Window_CreateAName* naming = NameIt();
  ASSERT_NE(naming, nullptr) << t.log().Dump();
  EXPECT_FALSE(window->group2DUI->activeSelf()) << "the naming window hides the grid";
  // On the purchase road the naming window offers its purchase button in place of the play button.
  EXPECT_TRUE(naming->buttonPurchase->gameObject()->activeSelf());
  EXPECT_FALSE(naming->buttonPlay->gameObject()->activeSelf());
  naming->nameGenerator.nameSelector01->SelectName("501");
  naming->nameGenerator.nameSelector02->SelectName("511");
  naming->nameGenerator.nameSelector03->SelectName("521");
  // A space follows the first part only; the second and third form one word.
  EXPECT_EQ(naming->generatedName(), "Star Firefly");
  naming->BtnClicked_OK();
  t.Frames(4);
  // 0 and -1 mean that no token pays for the animal.
  EXPECT_EQ(AddSent(), (Strings{"501", "511", "521", "101", "0", "-1"}));
  // Sending the request is not yet a purchase: the buyer hears nothing until the reply arrives.
  EXPECT_TRUE(bought.empty());

  // After the command and the -1 come the success flag 1, the new inventory id 55, the animal 101
  // and its name.
  Arrive("ab%-1%1%55%101%Star Firefly");
  t.Frames(6);
  EXPECT_EQ(bought, (std::vector<bool>{true}));
  EXPECT_EQ(Window::instance(), nullptr) << "the reply closes the window";
  // Asserted first because the next line reads the record.
  ASSERT_NE(me->GetAvatarByInvId(55), nullptr);
  EXPECT_EQ(me->GetAvatarByInvId(55)->defID(), "101");
  EXPECT_EQ(Sent("as"), (std::vector<Strings>{{"55"}})) << "the new animal is switched to";
  EXPECT_EQ(t.log().Count("#AvatarCreate# New animal 101 under 55"), 1u);
  EXPECT_EQ(Shown(), nullptr);
}

// On the fake server: the name chosen, "ab" answered, the new animal switched to and current.
TEST_F(UI_Window_AvatarCreateTest, OnTheFakeServerTheNamedAnimalIsAddedAndBecomesCurrent) {
  // The avatar manager takes the switch's reply; making it clears the actor templates, so the preview's is set again.
  GameObject::Create("AvatarManager")->AddComponent<AvatarManager>();
  AvatarManager::SetActorTemplate(Window::kPreviewTemplate, previewTemplate_);
  auto* server = GameObject::Create("FakeServer")->AddComponent<FakeServerManager>();
  server->InitInternal();
  // The mode is chosen before Connect, so the connection and the log-in go to the fake server.
  network.network->SetServerMode(ServerMode::FakeServer);
  server->Connect();
  t.Frames(2);
  server->Login("ann", "unused");
  t.Frames(4);
  me->AddAvatar(me->CurrentAvInfo);
  Window* window = OpenWindow({"101"}, CreateMode::Purchase);
  ASSERT_NE(window, nullptr);
  Choose(*window, Choice("101", -100));
  window->BtnClicked_CreateAvatar();
  UI_Window_CreateAName* naming = NameIt();
  ASSERT_NE(naming, nullptr) << t.log().Dump();
  naming->nameGenerator.nameSelector01->SelectName("501");
  naming->nameGenerator.nameSelector02->SelectName("511");
  naming->nameGenerator.nameSelector03->SelectName("521");
  // Keeps a failure's dump to what happens from the purchase on.
  t.log().Clear();
  naming->BtnClicked_OK();
  // Frames alone do not drive the fake server, so each frame is followed by one of its updates.
  // Twelve rounds leave time for the add, its reply, the switch and the switch's reply.
  for (int i = 0; i < 12; ++i) {  // the fake server answers from its own update
    t.Frames(1);
    server->MUpdate();
  }
  EXPECT_EQ(bought, (std::vector<bool>{true})) << t.log().Dump();
  EXPECT_EQ(Window::instance(), nullptr);
  ASSERT_NE(me->CurrentAvInfo, nullptr);
  // The server picks the id, so the test only asks that it is no longer the old animal's 7.
  EXPECT_NE(me->CurrentAvInfo->invId, 7) << "the new animal is current";
  EXPECT_EQ(me->CurrentAvInfo->defID(), "101");
  EXPECT_EQ(me->CurrentAvInfo->LocalizedNameText(), "Star Firefly");
  EXPECT_EQ(Shown(), nullptr);
  // The network is turned away from the fake server before that is taken down, so nothing is sent
  // to a destroyed object.
  network.network->SetServerMode(ServerMode::RealServer);
  server->DeinitInternal();
  Engine::Object::DestroyImmediate(server->gameObject());
}

// Two ways to end without an animal: the server answers 0, or it answers success but the message
// carries no record. Both must close the window, tell the buyer false, keep animal 7 and show the
// same error.
TEST_F(UI_Window_AvatarCreateTest, AFailedAddOrOneWithoutItsRecordClosesAndTellsTheBuyerFalse) {
  struct Case {
    const char* name;
    const char* reply;
    bool dropRecord;
  } cases[] = {{"refused", "ab%-1%0", false}, {"no record", "ab%-1%1%56%101%Star Firefly", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bought.clear();
    Window* window = OpenWindow({"101"}, CreateMode::Purchase);
    ASSERT_NE(window, nullptr);
    Choose(*window, Choice("101", -100));
    AvatarBuyMessage reply(XtReader::Split(c.reply));
    if (c.dropRecord) reply.AvatarInfo = nullptr;
    // Handed straight to the window and not through the router, so the record can be removed from
    // a parsed message first.
    window->OnAvatarBuy(reply);
    t.Frames(4);
    EXPECT_EQ(bought, (std::vector<bool>{false}));
    EXPECT_EQ(Window::instance(), nullptr);
    EXPECT_EQ(me->CurrentAvInfo->invId, 7) << "the current animal stays";
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->_message->text, "Could not make the animal");
    EXPECT_EQ(Shown()->_title->text, "Error");
    // Closed so that the next round's Shown() finds its own popup.
    Shown()->Close(true, false);
    t.Frames(4);
  }
}

// Walks the checks made between the press and the naming window. The cap row has 500 gems for a
// price of 100, so the cap alone stops it. With 30 gems, 70 are missing; with 15 sapphires of 40,
// 25 are missing. The last row has exactly the 40 it needs, so an equal balance is enough.
TEST_F(UI_Window_AvatarCreateTest, TheBuyStepStopsAtTheCapAndAtEachCurrencysShortfall) {
  // The animal's name, the missing amount and the currency's name fill the three places.
  Text("17393", "{0} needs {1} more {2}");
  Text("26500", "Not enough gems");
  Text("28960", "Not enough sapphires");
  struct Case {
    const char* name;
    const char* animal;
    int32_t gems, sapphires, maxAvatars;
    bool guest;
    const char* shown;  // the popup's or window's name; nullptr: the naming window opens
    const char* message;
  } cases[] = {
      {"cap", "101", 500, 0, 1, false, "UI_Popup_OK", "At most 1 animals"},
      {"short of gems", "101", 30, 0, 10, false, "UI_Popup_NeedGems", "Wolf needs 70 more Gems"},
      {"guest short of gems", "101", 30, 0, 10, true, UI_Window_Upsell::_windowId, nullptr},
      {"guest short of sapphires", "103", 500, 15, 10, true, "UI_Popup_NeedSapphires", "Fox needs 25 more Sapphires"},
      {"affordable", "103", 0, 40, 10, false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserInfo::Me::Gems = c.gems;
    UserInfo::Me::Sapphires = c.sapphires;
    UserInfo::Me::MaxAvatars = c.maxAvatars;
    // A guest short of gems gets the upsell window, while a guest short of sapphires gets the same
    // popup a registered player would.
    UserInfo::Me::PendingFlags = c.guest ? 0 : kRegistered;
    Window* window = OpenWindow({c.animal}, CreateMode::Purchase);
    ASSERT_NE(window, nullptr);
    Choose(*window, Choice(c.animal, -100));
    window->BtnClicked_CreateAvatar();
    t.Frames(6);
    const KVRTWindow* top = KVRTWindowManager::CurrentPopup();
    if (!c.shown) {
      // The streamed name is read only when the check fails, and then top is not null.
      EXPECT_EQ(top, nullptr) << top->name();
      EXPECT_NE(UI_Window_CreateAName::instance(), nullptr);
    } else if (c.message) {
      ASSERT_NE(Shown(), nullptr);
      // A prefix test: an opened popup's name may carry more than its template's.
      EXPECT_EQ(Shown()->name().rfind(c.shown, 0), 0u) << Shown()->name();
      EXPECT_EQ(Shown()->_message->text, c.message);
      EXPECT_EQ(UI_Window_CreateAName::instance(), nullptr);
    } else {
      const auto* upsell = KVRTWindowManager::GetWindow(c.shown);
      EXPECT_TRUE(upsell && upsell->IsOpenOrOpening());
      EXPECT_EQ(UI_Window_CreateAName::instance(), nullptr);
    }
    // Closes whatever the row left open, be it popup, naming window or grid, so the next row
    // starts with none.
    KVRTWindowManager::CloseAll(false, nullptr);
    t.Frames(6);
  }
}

// The token stands in for the price: with 0 gems and an animal of 100 the buy still goes through,
// but the limit on the number of animals holds. The same window is used for the refused and the
// accepted press.
TEST_F(UI_Window_AvatarCreateTest, ATokenWindowTestsTheCapButNotThePriceAndSendsTheTokensId) {
  auto tokenDef = std::make_shared<DenAccessoryDef>();
  tokenDef->defID = "900";
  tokenDef->LoadLogic(R"({"addUpgrade":"77","animalList":"101"})");
  auto token = std::make_shared<DenAccessoryInfo>(tokenDef);
  // This inventory id, and not the def id 900, must turn up in the request.
  token->invId = 42;
  UserInfo::Me::Gems = 0;
  Window* window = OpenWindow({"101"}, CreateMode::Token, token);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->openedFromToken());
  Choose(*window, Choice("101", -100));
  t.Frames(2);
  EXPECT_FALSE(window->groupPriceTag->activeSelf());
  EXPECT_FALSE(window->bundleToggle->gameObject()->activeSelf());

  // The player already owns one animal, so a cap of 1 is reached.
  UserInfo::Me::MaxAvatars = 1;
  window->BtnClicked_CreateAvatar();
  t.Frames(4);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->_message->text, "At most 1 animals");
  Shown()->Close(true, false);
  t.Frames(4);

  // Raising the cap is enough for a second try; the refusal must have left the choice in place.
  UserInfo::Me::MaxAvatars = 10;
  window->BtnClicked_CreateAvatar();
  UI_Window_CreateAName* naming = NameIt();
  ASSERT_NE(naming, nullptr) << "no gems are needed for a token";
  // No part is selected here: each wheel holds a single one, and that is sent.
  naming->BtnClicked_OK();
  t.Frames(4);
  // Compared with a plain purchase, the flag is 1 and the last field is the token's 42.
  EXPECT_EQ(AddSent(), (Strings{"501", "511", "521", "101", "1", "42"}));
}

// Hands the window a bundle of the animal and one accessory with two colour sets, then checks the
// dressed preview, the colour swap, the bundle request and the way back to the plain animal.
TEST_F(UI_Window_AvatarCreateTest, TheBundleOfferDressesThePreviewSwapsItsColoursAndBuysTheBundle) {
  auto* sets = GameObject::Create("sets")->AddComponent<AvatarAccessorySetChartData>();
  sets->SetInstance();
  auto set = std::make_shared<AvatarAccessorySetDef>();
  set->defID = "401";
  set->accessoryIDs = {"301"};
  sets->CacheDef(set);
  // The accessory and the set name each other, 401 listing 301 and 301 belonging to 401. The two
  // groups of four are its colour sets, which is what brings up the swap button.
  Clothing("301", 10, {{"1", "2", "3", "4"}, {"5", "6", "7", "8"}})->belongsToSet = "401";
  auto pack = std::make_shared<BundlePackDef>();
  pack->defID = "950";
  pack->_cost = 200;
  pack->_currencyType = CurrencyType::Gems;
  pack->avatars = std::vector<std::string>{"101"};
  pack->avatarAccessories = std::vector<std::string>{"301"};

  Window* window = OpenWindow({"101"}, CreateMode::Purchase);
  ASSERT_NE(window, nullptr);
  // The preview must exist before the offer is switched on, since the offer dresses it.
  Choose(*window, Choice("101", -100));
  ActorBase* preview = window->_spawnedAvatar.get();
  ASSERT_NE(preview, nullptr);
  // This is the window's own preview, which has no model to build here, so it is marked finished
  // by hand.
  preview->Mesh()->finishedBuildingAccessories = true;
  // The pack is given to the window directly, so it must be set before SetBundleAvailable reads
  // it.
  window->_currentBundlePackDef = pack;
  window->SetBundleAvailable(true);
  t.Frames(4);
  EXPECT_EQ(window->bundleItemList->calls.back(), "setup 950");
  // The override holds a value while the bundle dresses the preview; an empty optional means that
  // the animal wears its own clothes.
  ASSERT_TRUE(preview->overrideAccessories.has_value()) << t.log().Dump();
  ASSERT_EQ(preview->overrideAccessories->size(), 1u);
  EXPECT_EQ(preview->overrideAccessories->front()->def->defID, "301");
  EXPECT_TRUE(window->groupMemberColorSwap[0]->activeSelf()) << "two colour sets";

  std::vector<int32_t> indices;
  std::vector<bool> memberColour;
  // With two colour sets the index wraps: from 0 it goes to 1, back to 0, and to 1 again. The
  // member mark shows at index 1 and not at 0.
  for (int i = 0; i < 3; ++i) {
    window->BtnClicked_BundleAccessoryColorSwap();
    t.Frames(1);
    indices.push_back(window->_bundleColorIndex);
    memberColour.push_back(window->groupOnIfMemberColorIndexSelected[0]->activeSelf());
  }
  EXPECT_EQ(indices, (std::vector<int32_t>{1, 0, 1}));
  EXPECT_EQ(memberColour, (std::vector<bool>{true, false, true}));

  window->BtnClicked_CreateAvatar();
  t.Frames(2);
  // The pack's id and the colour index, which the third swap left at 1.
  EXPECT_EQ(Sent("$bb"), (std::vector<Strings>{{"950", "1"}}));
  EXPECT_EQ(UI_Window_CreateAName::instance(), nullptr) << "the bundle is bought, not the animal";
  EXPECT_TRUE(Sent("ab").empty());

  // The toggle pressed while on turns the offer off: the preview wears its own clothes again.
  window->OnBundleToggled("on");
  t.Frames(4);
  EXPECT_FALSE(preview->overrideAccessories.has_value());
  EXPECT_EQ(window->bundleItemList->calls.back(), "clear");
  // Turning the offer off also drops the chosen colour, so a new offer would start from the first
  // set.
  EXPECT_EQ(window->_bundleColorIndex, 0);
}

// --- the account road ---

class UI_Window_AvatarCreateAccountTest : public UI_Window_AvatarCreateTest {
 protected:
  // Each text carries its own id, so a popup's message shows which text was picked.
  void SetUp() override {
    UI_Window_AvatarCreateTest::SetUp();
    for (const char* id : {"21017", "17094", "3579", "32961", "32958", "32957", "32967", "2672"})
      Text(id, std::string("text ") + id);
  }
  // A new player's first animal: the wolf chosen, next, the name "Star Firefly" taken.
  Window* ChooseAndName() {
    // Returns after the name has been confirmed and four frames have passed, so by then the
    // creation request has gone out unless something held it back. Null means that the grid or the
    // naming window did not open.
    Window* window = OpenWindow({"101"}, CreateMode::AccountCreation);
    if (!window) return nullptr;
    Choose(*window, Choice("101", -100));
    window->BtnClicked_CreateAccount_Next();
    UI_Window_CreateAName* naming = NameIt();
    if (!naming) return nullptr;
    naming->nameGenerator.nameSelector01->SelectName("501");
    naming->nameGenerator.nameSelector02->SelectName("511");
    naming->nameGenerator.nameSelector03->SelectName("521");
    naming->BtnClicked_OK();
    t.Frames(4);
    return window;
  }
  // Replies come in through the real server manager here, where Arrive goes to the router.
  static void Reply(const std::string& line) { RealServerManager::DeliverReply(XtReader::Split(line)); }
  // Plays the result of the whole log-in. GameServerLogin below plays a different event, the game
  // server's own answer.
  static void LoginResult(LoginStatus status) {
    CoreMessageManager::SendMessageOld(EventID::OnLogin, {"status", status});
  }
  // Gives a readable word when no popup is up, so a comparison fails with text and does not read
  // through null.
  std::string PopupText() const { return Shown() ? Shown()->_message->text : std::string("(none)"); }
  // Logged out, with the web services on a server that never answers: the log-in to create stays
  // under way until the test plays its result.
  void LogOutWithSilentWeb(FaultHttpServer& web) {
    // The delay keeps the web answers out of the way, so the outcome is the one the test sends.
    web.SetDefault(FaultHttpServer::Reply{.status = 200, .body = "{}", .delay = std::chrono::seconds(20)});
    environment_.webAPIURL = web.Url("/api");
    environment_.authenticatorURL = web.Url("/auth/");
    environment_.playerSessionDataURL = web.Url("/psd/");
    network.network->SetConfig(environment_);
    network.real->SetIsLoggedIn(false);
  }
  static void GameServerLogin(bool success) {
    CoreMessageManager::SendMessageOld(NetworkEventID::OnSfsLogin, {"success", success});
  }
  KVRTServerEnvironment environment_;
  // The choices of the "lcg" sent: the animal and its three name parts.
  Strings GuestChoices() const {
    // Skips the first two fields and returns the animal and the three name parts. As in AddSent,
    // anything but exactly one request gives an empty list, so tests that loop clear the requests
    // first.
    const auto sent = Sent("lcg");
    if (sent.size() != 1 || sent[0].size() < 6) return {};
    return Strings(sent[0].begin() + 2, sent[0].begin() + 6);
  }
};

// -24 and -12 have texts of their own; 0 and -3 share the general one, 3579. After OK the window
// must be usable again: the creation flag down, loading hidden, and the connection untouched.
TEST_F(UI_Window_AvatarCreateAccountTest, EachFailedGuestCreationHasItsTextAndReturnsToTheGrid) {
  struct Case {
    const char* status;
    const char* text;
  } cases[] = {{"-24", "text 21017"}, {"-12", "text 17094"}, {"0", "text 3579"}, {"-3", "text 3579"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    network.real->requests.clear();
    Window* window = ChooseAndName();
    ASSERT_NE(window, nullptr) << t.log().Dump();
    EXPECT_EQ(GuestChoices(), (Strings{"101", "501", "511", "521"}));
    EXPECT_TRUE(window->_isCreatingAccount);
    // The creation is reported with the def's name, not with its id.
    EXPECT_EQ(AttributionManager::guestCreations.back(), "Avatar_101");
    Reply(std::string("lcg%-1%") + c.status);
    t.Frames(4);
    EXPECT_EQ(PopupText(), c.text);
    EXPECT_TRUE(window->group2DUI->activeSelf());
    Press("btn_ok");
    EXPECT_FALSE(window->_isCreatingAccount);
    EXPECT_FALSE(window->groupLoading->activeSelf());
    EXPECT_EQ(network.real->disconnects, 0);
    window->Close(true, false);
    t.Frames(4);
  }
}

// The timer is 30 seconds. Rows inside it must send nothing and show a popup; the row past it
// creates the guest as usual.
TEST_F(UI_Window_AvatarCreateAccountTest, AMaintenanceThatEndedWithinTheTimerBlocksGuestCreation) {
  Global("20352", 30);
  struct Case {
    int secondsAgo;
    bool sent;
  } cases[] = {{29, false}, {30, false}, {31, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondsAgo);
    network.real->requests.clear();
    // Half a second is added so that the time the test itself takes does not move a row over the
    // limit. The rows are thus 29.5, 30.5 and 31.5 seconds ago, and 30.5 still counts as within
    // the 30.
    network.network->LastMaintenanceMode = DateTime::Now().AddSeconds(-c.secondsAgo - 0.5);
    Window* window = ChooseAndName();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Sent("lcg").size(), c.sent ? 1u : 0u);
    if (!c.sent) {
      EXPECT_EQ(PopupText(), "text 32967");
      Press("btn_ok");
      EXPECT_TRUE(window->groupLoading->activeSelf()) << "the lock leaves loading shown";
    }
    window->Close(true, false);
    t.Frames(4);
  }
}

// With the player logged out, the confirmed name first starts a log-in. The creation request is
// held until the game server accepts it.
TEST_F(UI_Window_AvatarCreateAccountTest, LoggedOutTheNameLogsInToCreateAndTheGameServersAnswerLeadsOn) {
  FaultHttpServer web;
  LogOutWithSilentWeb(web);
  Window* window = ChooseAndName();
  ASSERT_NE(window, nullptr) << t.log().Dump();
  EXPECT_TRUE(Sent("lcg").empty()) << "nothing is created before the game server's log-in";
  EXPECT_TRUE(window->groupLoading->activeSelf());
  // The state is set before the answer is played, so the creation finds the connection logged in
  // when it continues.
  network.real->SetIsLoggedIn(true);
  GameServerLogin(true);
  t.Frames(2);
  EXPECT_EQ(GuestChoices(), (Strings{"101", "501", "511", "521"}));
  GameServerLogin(true);  // heard once: a later answer creates nothing more
  t.Frames(2);
  EXPECT_EQ(Sent("lcg").size(), 1u);
  web.Stop();
}

TEST_F(UI_Window_AvatarCreateAccountTest, LoggedOutAFailedGameServerLogInShowsTheErrorAndASecondNameWaits) {
  FaultHttpServer web;
  LogOutWithSilentWeb(web);
  Window* window = ChooseAndName();
  ASSERT_NE(window, nullptr) << t.log().Dump();
  // Only the game server's answer fails; the web part of the log-in has still not finished, which
  // the second half of the test depends on.
  GameServerLogin(false);
  t.Frames(2);
  EXPECT_EQ(PopupText(), "text 32961");
  Press("btn_ok");
  EXPECT_FALSE(window->groupLoading->activeSelf());
  // The log-in to create is still under way: a name chosen now only waits.
  window->Close(true, false);
  t.Frames(4);
  window = ChooseAndName();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->groupLoading->activeSelf());
  // The same accepted log-in that leads on in the test above. Here it must create nothing, because
  // the second name did not begin the log-in and so does not listen for it.
  network.real->SetIsLoggedIn(true);
  GameServerLogin(true);
  t.Frames(2);
  EXPECT_TRUE(Sent("lcg").empty()) << "the waiting name listens for no log-in";
  web.Stop();
}

// Follows a created guest from the reply to the end of its log-in. The server's name and token are
// used after a disconnect and a wait of one second; then a result, or its absence, decides between
// an error popup and the avatar list.
TEST_F(UI_Window_AvatarCreateAccountTest, ACreatedGuestLogsInWithItsTokenAfterASecondAndTheResultIsRead) {
  struct Case {
    const char* name;
    std::optional<LoginStatus> result;  // none: no result arrives
    const char* text;                   // nullptr: the avatar list leads on
  } cases[] = {
      {"banned", LoginStatus::Error_Banned, "text 32961"},
      {"refused", LoginStatus::Error_CredentialsInvalid, "text 32957"},
      {"no answer", std::nullopt, "text 32958"},
      {"accepted", LoginStatus::Success, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaultHttpServer web;
    // The web server records the request but holds its answer back, so the result comes from
    // LoginResult or from the time-out.
    web.SetDefault(FaultHttpServer::Reply{.status = 200, .body = "{}", .delay = std::chrono::seconds(20)});
    KVRTServerEnvironment environment;
    environment.authenticatorURL = web.Url("/auth/");
    environment.playerSessionDataURL = web.Url("/psd/");
    network.network->SetConfig(environment);
    network.real->requests.clear();
    network.real->disconnects = 0;
    Window* window = ChooseAndName();
    ASSERT_NE(window, nullptr) << t.log().Dump();
    ASSERT_EQ(Sent("lcg").size(), 1u);
    // Success, then the new user name and the token; both are looked for below in the log-in.
    Reply("lcg%-1%1%kid7%TOKEN-7");
    t.Frames(2);
    EXPECT_EQ(network.real->disconnects, 1);
    EXPECT_TRUE(window->groupLoading->activeSelf());
    // A frame is 1/16 second. With the two above this makes 14 frames, or 0.875 s, still short of
    // the second; the six that follow bring it to 1.25 s.
    t.Frames(12);  // 0.75 s
    EXPECT_EQ(web.RequestCount(), 0u) << "the log-in waits a second";
    t.Frames(6);
    ASSERT_TRUE(web.WaitForRequests(1)) << t.log().Dump();
    const auto requests = web.Requests();
    EXPECT_EQ(requests[0].path, "/auth/authenticate");
    EXPECT_EQ(NetworkManager::UserName, "kid7");
    EXPECT_NE(requests[0].body.find("TOKEN-7"), std::string::npos) << requests[0].body;
    if (!c.result) {
      // Together with the 20 frames since the reply this is 10 s, or 9 s after the log-in was due.
      // The 24 frames below add 1.5 s, so the time-out must fall between 9 and 10.5 s.
      t.Frames(140);  // 8.75 s more: short of the time-out
      EXPECT_EQ(Shown(), nullptr) << PopupText();
      t.Frames(24);
      EXPECT_EQ(PopupText(), c.text);
      Press("btn_ok");
    } else {
      LoginResult(*c.result);
      t.Frames(4);
      if (c.text) {
        EXPECT_EQ(PopupText(), c.text);
        Press("btn_ok");
      } else {
        EXPECT_EQ(Shown(), nullptr) << PopupText();
        // An accepted log-in shows nothing by itself; the window goes on when the player's own
        // avatar list arrives.
        AvatarListMessage list;
        list.IsMine = true;
        CoreMessageManager::SendMessage(NetworkEventID::OnAvatarList, list);
        t.Frames(4);
        EXPECT_EQ(Window::instance(), nullptr) << "play with the current animal outside the main menu closes";
      }
      // 10.6 s, longer than the time-out takes in the row without an answer, so a timer still
      // running would show its popup here.
      t.Frames(170);
      EXPECT_EQ(Shown(), nullptr) << "a result cancels the time-out: " << PopupText();
    }
    // The accepted row has closed its window already; the others return to the grid and leave it
    // open.
    if (Window::instance()) Window::instance()->Close(true, false);
    t.Frames(4);
    web.Stop();
  }
}

// With the fast pass pending, the named animal does not create a guest: "afp" is sent and the
// player's current animal is changed. A refusal must leave that animal as it was.
TEST_F(UI_Window_AvatarCreateAccountTest, TheFastPassNamesTheCurrentAnimalAndFailsWithTheServerError) {
  struct Case {
    const char* reply;
    const char* text;  // nullptr: success
  } cases[] = {{"afp%-1%0", "text 2672"}, {"afp%-1%1", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    network.real->requests.clear();
    UserInfo::Me::PendingFlags = kRegistered | kFastPassPending;
    UserInfo::Me::Gems = 0;              // a fast pass tests no price
    // Another species than the chosen 101, so the change shows after success and its absence shows
    // after a refusal.
    me->CurrentAvInfo->setDefID("103");
    Window* window = ChooseAndName();
    ASSERT_NE(window, nullptr) << t.log().Dump();
    ASSERT_EQ(Sent("afp").size(), 1u);
    EXPECT_TRUE(Sent("lcg").empty());
    Reply(c.reply);
    t.Frames(4);
    if (c.text) {
      EXPECT_EQ(PopupText(), c.text);
      EXPECT_EQ(me->CurrentAvInfo->defID(), "103");
      Press("btn_ok");
      window->Close(true, false);
      t.Frames(4);
      continue;
    }
    // Success clears the pending bit, so the player is not sent down this road again.
    EXPECT_FALSE(UserInfo::Me::NeedsFastPass());
    EXPECT_EQ(me->CurrentAvInfo->defID(), "101");
    EXPECT_EQ(me->CurrentAvInfo->LocalizedNameText(), "Star Firefly") << "the ids joined by | name it";
    EXPECT_EQ(Window::instance(), nullptr);
  }
}

}  // namespace

namespace {

// The clothing grid of the customizer, by its mode, on a stage body built from the cached model:
// the avatar's accessories (sort type 2), pet clothing (9), nothing in the first-play mode.
TEST_F(UI_Window_AvatarCreateTest, TheClothingGridListsWhatTheCustomizersModeDresses) {
  using ClothingMode = UI_Window_AvatarClothing::Mode;
  auto hat = std::make_shared<ClothingInfo>(Clothing("801", 10), "1", "2", "3", "4");
  hat->invId = 81;
  me->AddAvatarAccessory(hat);
  auto collarDef = Clothing("802", 10);
  // The chart's name is what marks this item as pet clothing; otherwise it is made like the hat.
  collarDef->parentChartName = "PetAccessoryChart";
  auto collar = std::make_shared<ClothingInfo>(collarDef, "1", "2", "3", "4");
  collar->invId = 82;
  me->AddPetAccessory(collar);
  GameObject* viewerObject = GameObject::Create("UI_AvatarViewer");
  viewerObject->SetActive(false);
  auto* viewer = viewerObject->AddComponent<UI_AvatarViewer>();
  UI_AvatarViewer::SetInstance(viewer);
  ActorBase* body = Built("101", 7, viewerObject->transform());
  // The grid refuses to fill without a spawned player, so the stage gets a finished body and is
  // marked as done spawning.
  viewer->spawnedAvatar = body;
  viewer->spawnedPlayer = body->Mesh();
  viewer->finishedSpawning = true;
  GameObject* window = GameObject::Create(UI_AvatarCustomizer::_windowId);
  window->SetActive(false);
  auto* customizer = window->AddComponent<UI_AvatarCustomizer>();
  UI_AvatarCustomizer::SetInstance(customizer);
  GameObject* clothingObject = GameObject::Create("UI_Window_AvatarClothing");
  clothingObject->SetActive(false);
  auto* clothing = clothingObject->AddComponent<UI_Window_AvatarClothing>();
  customizer->windowClothing = clothing;
  struct Case {
    ClothingMode mode;
    std::vector<int32_t> listed;
    int32_t sortType;
  };
  // The first-play mode keeps the avatar's sort type 2 but lists nothing, although the player owns
  // a hat.
  const Case cases[] = {{ClothingMode::Avatar, {81}, 2}, {ClothingMode::Pet, {82}, 9}, {ClothingMode::FPE, {}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    customizer->_currentMode = c.mode;
    // The counter runs on over the rows, so each row compares with its own start.
    const int32_t before = clothing->populations;
    clothing->PopulateAccessories();
    t.Frames(6);
    // An empty list counts as a population too. Without this check the first-play row could pass
    // merely because the grid had not run.
    ASSERT_EQ(clothing->populations, before + 1) << t.log().Dump();
    std::vector<int32_t> listed;
    for (const auto& item : clothing->ShownList()) listed.push_back(item->invId);
    EXPECT_EQ(listed, c.listed);
    EXPECT_EQ(clothing->sortType, c.sortType);
  }
  // The statics point at objects of this test, and the fixture's TearDown does not clear them.
  UI_AvatarCustomizer::SetInstance(nullptr);
  UI_AvatarViewer::SetInstance(nullptr);
}

}  // namespace
