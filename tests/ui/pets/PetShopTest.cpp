// The pet adoption shop and its naming step on a live window manager: the shop, naming and
// colouring templates built here, pet defs of the pet chart, the preview actor template "30212"
// a plain actor, requests recorded by the real-server stand-in and replies arriving through the
// reply router.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../stores/StoreTestHost.h"
#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "core/LoadingManager.h"
#include "data/charts/ListChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/ListDef.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitLayout.h"
#include "model/GiftInfo.h"
#include "model/PetInfo.h"
#include "core/messaging/CoreMessageManager.h"
#include "net/wire/XtReader.h"
#include "net/replies/pet/PetMessages.h"
#include "net/replies/XtRouter.h"
#include "ui/customize/UI_Popup_PetAdoption.h"
#include "ui/customize/UI_SelectName.h"
#include "ui/hud/UI_PageSystem.h"
#include "ui/hud/UI_PageSystemPage.h"
#include "ui/inventory/UI_InventoryItem.h"
#include "data/names/PetNameUtils.h"
#include "ui/pets/UI_Window_PetShop.h"
#include "ui/pets/UI_Window_PetShop_CreateName.h"
#include "ui/pets/UI_Window_PetShop_Customize.h"
#include "ui/stores/UI_ShopItem.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/customize/UI_AvatarViewer.h"
#include "actors/AvatarManager.h"
#include "world/RoomManager.h"

namespace {

using Shop = UI_Window_PetShop;
using Naming = UI_Window_PetShop_CreateName;
using Strings = std::vector<std::string>;

class PetShopTest : public storetest::StoreTest {
 protected:
  // The base set-up comes first because the helpers used below, such as AddTemplate and Text,
  // belong to it. Both charts are made the current instance before any pet or word list is cached
  // in them.
  void SetUp() override {
    StoreTest::SetUp();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    LoadingManager::SetQueueMessages(false);
    AvatarManager::ResetStatics();
    PetNameUtils::ResetStatics();
    // The list of openings is static, so entries left by an earlier test would upset the exact
    // counts checked here.
    UI_Popup_PetAdoption::Openings().clear();
    UserInfo::Me::MaxPets = 100;
    pets_ = Engine::GameObject::Create("pets")->AddComponent<PetChartData>();
    pets_->SetInstance();
    lists_ = Engine::GameObject::Create("lists")->AddComponent<ListChartData>();
    lists_->SetInstance();
    Engine::GameObject* actor = Engine::GameObject::CreateTemplate("PreviewActor");
    actor->AddComponent<ActorBase>();
    actor->AddComponent<ActorMesh>();
    AvatarManager::SetActorTemplate("30212", actor);
    templates["UI/Windows/UI_PageSystem/"] = MakePageSystemTemplate();
    BuildShopTemplate();
    BuildNamingTemplate();
    AddTemplate<UI_Window_PetShop_Customize>(UI_Window_PetShop_Customize::_windowId);
    // The order matters: defs_ keeps it, so defs_[0] is 501, defs_[1] is 502 and defs_[2] is 503,
    // and OpenShop offers them by position.
    for (const char* id : {"501", "502", "503"}) Pet(id, 100);
    // Each label id is its own text, so a test can tell from the button's text which id was
    // chosen.
    for (const char* id : {"32096", "28961", "28120"}) Text(id, id);
    Text("601", "Sun");
    Text("602", "ny");
    Text("701", "paw");
    // Only 702 has two forms, male before the dollar sign and female after it. That makes it the
    // one word that can change how the second barrel reads.
    Text("702", "fluff$fluffa");
    WordList("28907", {"601", "602"});
    WordList("28908", {"701", "702"});
  }
  // Undoes the statics first, then takes the loading manager down before the base fixture goes,
  // since SetUp built them in the opposite order.
  void TearDown() override {
    Naming::name1.clear();
    Naming::name2.clear();
    Naming::numOfPets = 1;
    AvatarManager::ResetStatics();
    PetNameUtils::ResetStatics();
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    StoreTest::TearDown();
  }

  // Makes a pet priced in gems, caches it in the pet chart and appends it to defs_. The list holds
  // the same shared object as the chart, so a test that changes a def's cost changes what the shop
  // reads too.
  std::shared_ptr<AvatarDef> Pet(const std::string& id, int32_t cost) {
    auto def = std::make_shared<AvatarDef>();
    def->defID = id;
    def->defName = "Pet" + id;
    def->_cost = cost;
    def->_currencyType = CurrencyType::Gems;
    def->parentChartName = "PetChart";
    pets_->CacheDef(def);
    defs_.push_back(def);
    return def;
  }
  void WordList(const std::string& id, Strings entries) {
    auto list = std::make_shared<ListDef>();
    list->defID = id;
    list->refs = std::move(entries);
    lists_->CacheDef(list);
  }

  void BuildShopTemplate() {
    Shop* s = AddTemplate<Shop>(Shop::_windowId);
    Engine::GameObject* root = s->gameObject();
    s->pageSystemParent = Child("List", root)->transform();
    Engine::GameObject* entry = Child("Entry", root);
    // The entry is a pattern for the list's items and stays inactive itself.
    entry->SetActive(false);
    entry->AddComponent<Engine::UIButton>();
    entry->AddComponent<UI_ShopItem>();
    s->shopItemTemplate = entry;
    s->layer3D = Child("Layer3D", root)->transform();
    s->spawnedPetParent = Child("PetParent", s->layer3D->gameObject())->transform();
    s->tween = Child("Panel", root)->transform();
    s->groupLoading = Child("Loading", root);
    s->groupButtonNext = Child("NextGroup", root);
    // The Next button hangs under its group, so hiding groupButtonNext hides the button with it.
    // The Back button has no such group and is checked on its own object.
    s->buttonNext = ChildWith<Engine::UIButton>("btn_Next", s->groupButtonNext.get());
    s->buttonBack = ChildWith<Engine::UIButton>("btn_Back", root);
    ChildWith<Engine::UIButton>("btn_Close", root);
    s->groupPriceTag = Child("PriceTag", root);
    s->labelPriceTag = ChildWith<Engine::UILabel>("Price", s->groupPriceTag.get());
  }
  void BuildNamingTemplate() {
    Naming* n = AddTemplate<Naming>(Naming::_windowId);
    Engine::GameObject* root = n->gameObject();
    n->nameSelector01 = ChildWith<UI_SelectName>("Barrel1", root);
    // The index decides which word list a barrel shows: in English, 1 gives list 28907 and 2 gives
    // list 28908. Each barrel also needs its link back to the window, where the joined name is
    // shown.
    n->nameSelector01->BarrelIndex = 1;
    n->nameSelector01->petShopNameWindow = n;
    n->nameSelector02 = ChildWith<UI_SelectName>("Barrel2", root);
    n->nameSelector02->BarrelIndex = 2;
    n->nameSelector02->petShopNameWindow = n;
    n->label_generatedName = ChildWith<Engine::UILabel>("Name", root);
    n->groupInitialLoading = Child("InitialLoading", root);
    n->labelPriceTag = ChildWith<Engine::UILabel>("Price", root);
    n->buttonNext = ChildWith<Engine::UIButton>("btn_Purchase", root);
    // The label sits below the button because the tests read the button's text through its child
    // label.
    ChildWith<Engine::UILabel>("Label", n->buttonNext->gameObject());
    n->labelPetAmount = ChildWith<Engine::UILabel>("Amount", root);
  }

  // Offers the first pets of defs_ and previews the one at initial. Initial must be below pets, or
  // offered[initial] reads past the end; OpenShop(3, 1) offers 501 to 503 and previews 502. The
  // result may be null, so callers check it before use.
  Shop* OpenShop(size_t pets, size_t initial = 0) {
    Shop::Purchasables offered(defs_.begin(), defs_.begin() + static_cast<std::ptrdiff_t>(pets));
    Shop::Open(offered, "9000", offered[initial], nullptr);
    t.Frames(8);
    return Shop::instance();
  }
  // The background of each list entry, in list order, as "r g b" out of 255.
  static Strings EntryBackgrounds(Shop& shop) {
    Strings out;
    for (UI_ShopItem* entry : shop.pageSystemInfo->GetPageItemAssets<UI_ShopItem>()) {
      // The half added before the cast rounds to the nearest whole number. Without it, a channel
      // stored as 237/255 could come back as 236.9999 and be cut to 236.
      const Engine::Color c = entry->InvItem()->spriteBG->color;
      out.push_back(std::to_string(static_cast<int>(c.r * 255 + 0.5f)) + " " +
                    std::to_string(static_cast<int>(c.g * 255 + 0.5f)) + " " +
                    std::to_string(static_cast<int>(c.b * 255 + 0.5f)));
    }
    return out;
  }
  // Expects a shop that stands on its list: the first Next leads to colouring and the second to
  // naming. A shop with one pet starts at colouring, so two presses would not fit it.
  Naming* GoToNaming(Shop& shop) {
    shop.BtnClicked_Next();
    t.Frames(4);
    shop.BtnClicked_Next();
    t.Frames(20);  // the random name comes half a second after the open
    return Naming::instance();
  }
  // Sends a raw reply line through the router, as if it came from the server. Fields are separated
  // by percent signs; in these tests the field after "pb%-1" is 0 for a refused buy and 1 for a
  // completed one.
  static void Arrive(const std::string& line) { Xt::XtRouter::OnStringMessage(XtReader::Split(line)); }

  LoadingManager* loading_ = nullptr;
  PetChartData* pets_ = nullptr;
  ListChartData* lists_ = nullptr;
  std::vector<std::shared_ptr<PurchasableDef>> defs_;
};

// Opens with index 1 so that the preview cannot be right by falling back to the first pet. The
// differing background, 99 210 255, marks the selected entry and has to move along with the
// preview.
TEST_F(PetShopTest, AThreePetStoreOpensOnTheListWithTheInitialPetPreviewed) {
  Shop* shop = OpenShop(3, 1);
  ASSERT_NE(shop, nullptr) << t.log().Dump();
  EXPECT_EQ(shop->currentMenu, Shop::Menu::SHOP);
  EXPECT_FALSE(shop->buttonBack->gameObject()->activeSelf());
  EXPECT_TRUE(shop->groupButtonNext->activeSelf());
  ASSERT_NE(shop->spawnedPetInfo(), nullptr) << t.log().Dump();
  EXPECT_EQ(shop->spawnedPetInfo()->Def()->defID, "502");
  EXPECT_EQ(shop->spawnedPetObject->transform()->parent(), shop->spawnedPetParent.get());
  EXPECT_EQ(shop->spawnedPetObject->transform()->localPosition(), Engine::Vector3(0, -100, 0));
  EXPECT_EQ(EntryBackgrounds(*shop), (Strings{"255 237 204", "99 210 255", "255 237 204"}));
  EXPECT_EQ(shop->labelPriceTag->text, "100");

  // Another pet: the first model goes (no exit clip: at the next update), the new one shows.
  shop->SpawnSelectedPet(defs_[2]);
  t.Frames(3);
  EXPECT_EQ(shop->spawnedPetInfo()->Def()->defID, "503");
  // One child means that the old model is really gone and not just hidden behind the new one.
  EXPECT_EQ(shop->spawnedPetParent->childCount(), 1);
  EXPECT_EQ(EntryBackgrounds(*shop), (Strings{"255 237 204", "255 237 204", "99 210 255"}));
}

// Covers a second choice made while the first pet is still leaving. The exit clip lasts 2 seconds,
// far longer than the two frames run after each choice, so the old model can only vanish that
// quickly by being removed early.
TEST_F(PetShopTest, ChoosingAnotherPetDuringTheExitRemovesBothModelsAtOnce) {
  Shop* shop = OpenShop(3);
  ASSERT_NE(shop, nullptr);
  ActorBase* first = shop->spawnedPetObject.get();
  ASSERT_NE(first, nullptr);
  auto clip = std::make_shared<Engine::AnimationClip>();
  clip->SetLength(2);
  first->gameObject()->AddComponent<Engine::Animation>()->AddClip(clip, "petExit");
  shop->SpawnSelectedPet(defs_[1]);
  t.Frames(2);
  // The timer starts from the clip's 2 seconds and has lost just two frames by now, so it must
  // still be above 1.5.
  EXPECT_GT(shop->_petDestroyTimer, 1.5f) << "the exit clip's length";
  EXPECT_EQ(shop->spawnedPetParent->childCount(), 2) << "the first pet plays its exit";
  // Both the pet that was leaving and the one that had just arrived must go, leaving 503 as the
  // single child.
  shop->SpawnSelectedPet(defs_[2]);
  t.Frames(2);
  EXPECT_EQ(shop->spawnedPetParent->childCount(), 1);
  EXPECT_EQ(shop->spawnedPetInfo()->Def()->defID, "503");
  // A timer of -1 means that no removal is pending.
  EXPECT_EQ(shop->_petDestroyTimer, -1);
}

// With a single pet there is nothing to pick, so the list step is skipped and there is no step to
// go back to. Closing here raises no question, unlike closing a three-pet shop while it is
// colouring.
TEST_F(PetShopTest, AOnePetStoreStartsColouringWithoutBackAndClosesAtOnce) {
  Shop* shop = OpenShop(1);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->currentMenu, Shop::Menu::CUSTOMIZE);
  EXPECT_FALSE(shop->buttonBack->gameObject()->activeSelf());
  EXPECT_FALSE(shop->groupButtonNext->activeSelf());
  EXPECT_NE(UI_Window_PetShop_Customize::instance(), nullptr);
  shop->BtnClicked_Close();
  t.Frames(4);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(Shop::instance(), nullptr);
  EXPECT_EQ(UI_Window_PetShop_Customize::instance(), nullptr) << "closed with the shop";
}

// Eight frames make half a second. After 2 + 8 frames, about 0.6 seconds, Back is still disabled;
// after 8 more, about 1.1 seconds, the one-second wait is over.
TEST_F(PetShopTest, BackWaitsASecondAfterEachStepAndCloseWhileColouringAsks) {
  Shop* shop = OpenShop(3);
  ASSERT_NE(shop, nullptr);
  shop->BtnClicked_Next();
  t.Frames(2);
  EXPECT_EQ(shop->currentMenu, Shop::Menu::CUSTOMIZE);
  EXPECT_TRUE(shop->buttonBack->gameObject()->activeSelf());
  EXPECT_FALSE(shop->buttonBack->isEnabled);
  t.Frames(8);  // 0.5 s more
  EXPECT_FALSE(shop->buttonBack->isEnabled);
  t.Frames(8);
  EXPECT_TRUE(shop->buttonBack->isEnabled);

  shop->BtnClicked_Close();
  t.Frames(3);
  UIPopup* popup = Shown();
  ASSERT_NE(popup, nullptr);
  EXPECT_NE(popup->_message->text.find("33261"), std::string::npos) << popup->_message->text;
  // The loading group covers the shop while the question is open, and answering no must take it
  // away again or the shop would stay covered.
  EXPECT_TRUE(shop->groupLoading->activeSelf());
  Press("btn_no");
  EXPECT_FALSE(shop->groupLoading->activeSelf());
  EXPECT_NE(Shop::instance(), nullptr);
  shop->BtnClicked_Back();
  t.Frames(2);
  EXPECT_EQ(shop->currentMenu, Shop::Menu::SHOP);
  EXPECT_FALSE(shop->buttonBack->gameObject()->activeSelf());
}

// Follows one purchase through both outcomes. The refused reply comes first because it has to
// leave the shop open for the second reply to act on.
TEST_F(PetShopTest, NamingBuysThePetAndTheReplyMakesItActiveAndCertifiesIt) {
  Shop* shop = OpenShop(3);
  ASSERT_NE(shop, nullptr);
  Naming* naming = GoToNaming(*shop);
  ASSERT_NE(naming, nullptr) << t.log().Dump();
  EXPECT_EQ(shop->currentMenu, Shop::Menu::CREATENAME);
  EXPECT_FALSE(naming->groupInitialLoading->activeSelf()) << "a random name was drawn";
  naming->nameSelector01->SelectName("602");
  ASSERT_EQ(naming->nameSelector01->localizedID(), "602");
  naming->nameSelector02->SelectName("701");
  ASSERT_EQ(naming->nameSelector02->localizedID(), "701");
  // Word 602 reads "ny" and word 701 reads "paw", joined without a space.
  EXPECT_EQ(naming->label_generatedName->text, "nypaw");
  EXPECT_EQ(naming->buttonNext->gameObject()->GetComponentInChildren<Engine::UILabel>()->text, "32096");

  naming->BtnClicked_Purchase();
  t.Frames(1);
  EXPECT_EQ(Naming::name1, "602");
  EXPECT_EQ(Naming::name2, "701");
  const auto bought = Sent("pb");
  ASSERT_EQ(bought.size(), 1u) << t.log().Dump();
  // Guards the reads up to index 4 below. Field 2 is left out of the comparison.
  ASSERT_GE(bought[0].size(), 5u);
  EXPECT_EQ((Strings{bought[0][0], bought[0][1], bought[0][3], bought[0][4]}), (Strings{"9000", "501", "602", "701"}));

  Arrive("pb%-1%0");
  t.Frames(3);
  UIPopup* popup = Shown();
  ASSERT_NE(popup, nullptr);
  EXPECT_NE(popup->_message->text.find("17396"), std::string::npos);
  EXPECT_NE(popup->_title->text.find("32935"), std::string::npos);
  EXPECT_EQ(shop->currentMenu, Shop::Menu::CREATENAME) << "a failure keeps the shop";
  Press("btn_ok");
  // Only a completed buy may make a pet active, so no "ps" request may follow the refusal.
  EXPECT_TRUE(Sent("ps").empty());

  // The record names pet def 501 and inventory id 88. That id is what the "ps" request and the
  // adoption popup must carry on.
  Arrive("pb%-1%1%400%0%1%501%88%0%%[]%Tom%0%1%2%3%4%5%-1%t1%t2%t3%toy%food%0%0%0%0%0%0%0%0");
  t.Frames(4);
  EXPECT_EQ(Sent("ps"), (std::vector<Strings>{{"88", "0"}}));
  ASSERT_EQ(UI_Popup_PetAdoption::Openings().size(), 1u);
  EXPECT_EQ(UI_Popup_PetAdoption::Openings()[0].pet->invId, 88);
  EXPECT_EQ(Shop::instance(), nullptr);
  EXPECT_EQ(Naming::instance(), nullptr);
}

// The second barrel's words take the form that the chosen second word calls for. Choosing the
// female 702 turns "fluff" into "fluffa", while "paw" has a single form and stays; going back to
// 701 restores "fluff".
TEST_F(PetShopTest, TheBarrelsShowThePetListsAndAFemaleSecondWordRelabelsTheSecondBarrel) {
  Shop* shop = OpenShop(3);
  ASSERT_NE(shop, nullptr);
  Naming* naming = GoToNaming(*shop);
  ASSERT_NE(naming, nullptr) << t.log().Dump();
  const auto shownWords = [](const UI_SelectName& barrel) {
    Strings out;
    for (const auto& word : barrel.words()) out.push_back(word->Text());
    return out;
  };
  EXPECT_EQ(shownWords(*naming->nameSelector01), (Strings{"Sun", "ny"}));
  EXPECT_EQ(shownWords(*naming->nameSelector02), (Strings{"paw", "fluff"}));

  naming->nameSelector02->SelectName("702");
  EXPECT_EQ(naming->nameSelector02->localizedID(), "702");
  EXPECT_EQ(shownWords(*naming->nameSelector02), (Strings{"paw", "fluffa"}));
  naming->nameSelector02->SelectName("701");
  EXPECT_EQ(shownWords(*naming->nameSelector02), (Strings{"paw", "fluff"}));
  naming->nameSelector01->SelectName("602");
  EXPECT_EQ(naming->label_generatedName->text, "nypaw");
  // The female word's own relabelled form is in the joined name at once.
  naming->nameSelector02->SelectName("702");
  // First word "ny" plus the female form "fluffa", with no frame run in between, so the name must
  // be rebuilt within SelectName itself.
  EXPECT_EQ(naming->label_generatedName->text, "nyfluffa");
}

// Sends the message object straight to the "Network.pb" listeners, because the pet record has to
// be removed after the line is parsed. The shop must still close, with one log entry and neither a
// request nor a popup.
TEST_F(PetShopTest, ASuccessWithoutAPetRecordClosesTheShopAndSendsNothing) {
  Shop* shop = OpenShop(3);
  ASSERT_NE(shop, nullptr);
  auto reply = std::make_shared<PetBuyMessage>(XtReader::Split("pb%-1%1%400%0%1%501%88%0%%[]%Tom%0%1%2%3%4%5%-1%t1%t2%t3%toy%food%0%0%0%0%0%0%0%0"));
  reply->PetInfo = nullptr;
  CoreMessageManager::SendMessage("Network.pb", *reply);
  t.Frames(4);
  EXPECT_EQ(t.log().Count("#PetShop# The buy reply names no pet"), 1u);
  EXPECT_TRUE(Sent("ps").empty());
  EXPECT_TRUE(UI_Popup_PetAdoption::Openings().empty());
  EXPECT_EQ(Shop::instance(), nullptr);
}

// Two ways to have no def to work with. Destroying the preview takes away the pet that a purchase
// would read, and gift item 999 matches none of the pets 501 to 503. Each case must log once and
// go no further.
TEST_F(PetShopTest, PurchaseWithoutAPreviewAndAGiftWithoutADefOpenNothing) {
  Shop* shop = OpenShop(3);
  ASSERT_NE(shop, nullptr);
  shop->DestroySpawnedPets();
  shop->BtnClicked_Purchase();
  EXPECT_EQ(t.log().Count("petPurchasableDef is NULL"), 1u);
  EXPECT_TRUE(Sent("pb").empty());
  // The first shop has to be gone before the gift is opened, or the final null check would see the
  // old instance.
  shop->BtnClicked_Close();
  t.Frames(4);

  auto gift = std::make_shared<GiftInfo>();
  gift->itemDefId = "999";
  Shop::Open(gift);
  t.Frames(6);
  EXPECT_EQ(t.log().Count("ERROR: Cannot find PurchasableDef from GiftInfo"), 1u);
  EXPECT_EQ(Shop::instance(), nullptr);
}

// The price and currency of the first pet pick the button's label: 100 gems gives the normal
// 32096, 900 gems gives 28120 and 900 sapphires gives 28961. The loop closes the shop each time so
// that the next pass opens with the new price.
TEST_F(PetShopTest, TheCreateButtonNamesWhatIsMissingAndTheCountStaysOneWithoutAdvancedShopping) {
  struct Case {
    int32_t cost;
    CurrencyType currency;
    const char* label;
  };
  const Case cases[] = {{100, CurrencyType::Gems, "32096"},
                        {900, CurrencyType::Gems, "28120"},
                        {900, CurrencyType::Sapphires, "28961"}};
  for (const Case& c : cases) {
    // The cast holds because Pet is the only code that fills defs_, and it stores AvatarDef
    // objects. The change is made before the shop opens and lasts for the rest of the test.
    std::static_pointer_cast<AvatarDef>(defs_[0])->_cost = c.cost;
    std::static_pointer_cast<AvatarDef>(defs_[0])->_currencyType = c.currency;
    Shop* shop = OpenShop(3);
    ASSERT_NE(shop, nullptr);
    Naming* naming = GoToNaming(*shop);
    ASSERT_NE(naming, nullptr);
    EXPECT_EQ(naming->buttonNext->gameObject()->GetComponentInChildren<Engine::UILabel>()->text, c.label) << c.cost;
    // Two presses would give 3 if the count could rise; it has to stay at 1.
    naming->BtnClicked_PetUP();
    naming->BtnClicked_PetUP();
    EXPECT_EQ(Naming::numOfPets, 1) << "advanced shopping is off";
    shop->BtnClicked_Close();
    t.Frames(3);
    // Closing from the naming step asks first, so the shop goes only after yes.
    Press("btn_yes");
    t.Frames(3);
    ASSERT_EQ(Shop::instance(), nullptr);
  }
}

// The same reply that makes pet 88 active elsewhere must send no "ps" while a den owner's name is
// set. The adoption popup and the closing of the shop do not depend on the den.
TEST_F(PetShopTest, ABuyInsideADenMakesNoPetActive) {
  auto* rooms = Engine::GameObject::Create("RoomManager")->AddComponent<RoomManager>();
  rooms->InitInternal();
  RoomManager::CurrentDenUserName = "ann";
  Shop* shop = OpenShop(3);
  ASSERT_NE(shop, nullptr);
  Arrive("pb%-1%1%400%0%1%501%88%0%%[]%Tom%0%1%2%3%4%5%-1%t1%t2%t3%toy%food%0%0%0%0%0%0%0%0");
  t.Frames(4);
  EXPECT_TRUE(Sent("ps").empty());
  EXPECT_EQ(UI_Popup_PetAdoption::Openings().size(), 1u);
  EXPECT_EQ(Shop::instance(), nullptr);
  // The den name is static and would make later tests believe they are inside a den.
  RoomManager::CurrentDenUserName.clear();
  rooms->DeinitInternal();
  Engine::Object::DestroyImmediate(rooms->gameObject());
}

// Opens the naming step on its own, without the shop, to rename a pet that already exists. An
// unchanged name leads to a message and no request, and a changed one sends the pet's id with both
// word ids.
TEST_F(PetShopTest, ARenameToTheSameNameAsksNothingAndAnotherNameSendsTheWords) {
  Global("35268", 50);
  UserInfo::Me::Sapphires = 100;
  auto pet = std::make_shared<PetInfo>(31);
  pet->SetLocalizedName("601|701");
  ASSERT_EQ(pet->LocalizedName().value_or(""), "Sunpaw");
  Engine::GameObject* viewerObject = Engine::GameObject::Create("UI_AvatarViewer");
  viewerObject->SetActive(false);
  auto* viewer = viewerObject->AddComponent<UI_AvatarViewer>();
  auto* petActor = Engine::GameObject::Create("Pet")->AddComponent<ActorBase>();
  petActor->setInfo(pet);
  // Open receives nothing but the mode, so the window has to find the pet through the viewer and
  // customizer instances set up here.
  viewer->spawnedPetAvatarPrimary = petActor;
  UI_AvatarViewer::SetInstance(viewer);
  Engine::GameObject* customizerObject = Engine::GameObject::Create("UI_AvatarCustomizer");
  customizerObject->SetActive(false);
  auto* customizer = customizerObject->AddComponent<UI_AvatarCustomizer>();
  customizer->_currentMode = CustomizerMode::Pet;
  UI_AvatarCustomizer::SetInstance(customizer);

  Naming::Open(Naming::Mode::EDIT);
  t.Frames(4);
  Naming* naming = Naming::instance();
  ASSERT_NE(naming, nullptr);
  EXPECT_EQ(naming->mode, Naming::Mode::EDIT);
  // The stored "601|701" must be split back into its two words, giving "Sun" and "paw", rather
  // than replaced by a random draw.
  EXPECT_EQ(naming->generatedName, "Sunpaw") << "both words of the name are restored";
  naming->BtnClicked_Purchase();
  t.Frames(3);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_NE(Shown()->_message->text.find("36707"), std::string::npos);
  Press("btn_ok");
  EXPECT_TRUE(Sent("prn").empty());

  naming->nameSelector01->SelectName("602");
  ASSERT_EQ(naming->nameSelector01->localizedID(), "602");
  naming->BtnClicked_Purchase();
  t.Frames(3);
  // Only the first word was changed, yet both are sent: 602 is new and 701 is the restored one.
  // The leading 31 is the id the pet was created with.
  EXPECT_EQ(Sent("prn"), (std::vector<Strings>{{"31", "602", "701"}}));
  EXPECT_EQ(Naming::instance(), nullptr);
  // These instances are static and would otherwise still be set when the next test runs.
  UI_AvatarCustomizer::SetInstance(nullptr);
  UI_AvatarViewer::SetInstance(nullptr);
}

}  // namespace
