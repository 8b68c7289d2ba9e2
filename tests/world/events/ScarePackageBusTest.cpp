// The scare-package bus: the chooser over the player's packages of the three seasons, the
// redeem request and the season's look, the item-info reply of the local player (gift popups
// delayed 10 s, the package gone, the record kept) and of others (only the ledger), the records
// of den items, clothing and pets, the fatal errors that close the stage window, and the stage
// window's buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/messaging/CoreMessageManager.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "data/defs/LocalizationDef.h"
#include "economy/RedemptionLedgerManager.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/VirtualCamera.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/SystemMessages.h"
#include "net/replies/room/GenericItemInfoMessage.h"
#include "support/client/NetHarness.h"
#include "ui/gifts/UI_Popup_Gift.h"
#include "ui/inventory/UI_Window_ChooseItem.h"
#include "ui/microgames/UI_Window_ScarePackageStage.h"
#include "util/core/CoreDateUtils.h"
#include "world/Touchable.h"
#include "world/events/LevelPNGhoulBus.h"

namespace {

using Engine::GameObject;

// Plays the scare-package exchange from both ends: the tests press the stage window's buttons as
// the player would and send the server's replies through the message manager. A choice in the
// chooser makes the bus send a redeem request and wait; an item-info reply for the local player or
// a fatal error ends the wait. The fixture supplies the charts, a fixed clock, the local user and
// a wired bus. Windows, clock, gift delay and current user are static state, so they are set
// before a test and put back after it.
GameObject* Child(GameObject* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// Moves the list into the shared, constant form that the messages here are built from. The first
// field is the command, such as "gii" or "err".
std::shared_ptr<const XtMessage::Fields> Fields(std::vector<std::string> f) {
  return std::make_shared<const XtMessage::Fields>(std::move(f));
}

// A function-local static, because the listener that fills it is a plain function without access
// to the fixture. It outlives the test, so a test clears it before listening.
std::vector<int32_t>& Announced() {
  static std::vector<int32_t> users;
  return users;
}
void OnRedeemed(RedemptionLedgerManager::CachedItemMessage& m) { Announced().push_back(m.CachedItemInfo.UserId); }

class ScarePackageBusTest : public ::testing::Test {
 protected:
  // The harness is built here, ahead of SetUp, so it exists before the charts and objects are
  // created.
  ScarePackageBusTest() : net_(true, 0.1) {}
  void SetUp() override {
    // The clock reads now_ through this fixture, which is why TearDown installs an empty one
    // before the fixture goes away. Holding the time still also lets the gift delay be compared
    // exactly.
    CoreDateUtils::SetWorldClock([this] { return now_; });
    UI_Window_ScarePackageStage::ResetForTesting();
    UI_Window_ChooseItem::CloseWindow();
    UI_Popup_Gift::DelayGiftPopupsUntilTs = 0;
    dens_ = GameObject::Create("dens")->AddComponent<DenAccessoryChartData>();
    dens_->SetInstance();
    // The first three ids are the packages of the three seasons; 1101 and 1103 are ordinary den
    // items, used as things to leave out of the chooser or to be revealed.
    for (const char* id : {"98815", "100882", "101391", "1101", "1103"}) {
      auto def = std::make_shared<DenAccessoryDef>();
      def->defID = id;
      // Text 5001 fills the {0} of text 70844, which gives the chooser title "Choose Scare
      // Package". The other definitions get no text of their own.
      def->localizedNameID = std::string(id) == "98815" ? "5001" : "-1";
      dens_->CacheDef(def);
    }
    auto* texts = GameObject::Create("texts")->AddComponent<LocalizationChartData>();
    texts->SetInstance();
    for (auto [id, text] : std::vector<std::pair<const char*, const char*>>{{"70844", "Choose {0}"}, {"5001", "Scare Package"}}) {
      auto def = std::make_shared<LocalizationDef>();
      def->defID = id;
      def->localizedString = text;
      texts->CacheDef(def);
    }
    me_ = std::make_shared<UserInfo>("me");
    UserInfo::Me::SetUser(me_);
    // An item-info reply whose owner field is 500 counts as the player's own; the tests use 900
    // for somebody else.
    UserInfo::Me::DbUserId = 500;
  }
  void TearDown() override {
    UI_Window_ScarePackageStage::ResetForTesting();
    UI_Window_ChooseItem::CloseWindow();
    UI_Popup_Gift::DelayGiftPopupsUntilTs = 0;
    UserInfo::Me::SetUser(nullptr);
    CoreDateUtils::SetWorldClock({});
  }
  Engine::Material* NewMaterial(const std::string& name) {
    // The fixture owns the materials and the bus gets raw pointers. Holding them by unique_ptr
    // keeps those pointers valid when the vector grows.
    materials_.push_back(std::make_unique<Engine::Material>(Engine::Shader::Find("Standard")));
    materials_.back()->SetName(name);
    return materials_.back().get();
  }
  LevelPNGhoulBus* MakeBus() {
    GameObject* root = GameObject::Create("Bus");
    // The bus stays inactive until its parts are wired; it is then switched on and MStart is
    // called by hand, so its start finds the renderers, looks and cameras in place.
    root->SetActive(false);
    bus_ = root->AddComponent<LevelPNGhoulBus>();
    bus_->ScarePackageObj = Child(root, "package");
    bus_->ScarePackageOpenObj = Child(root, "open package");
    bus_->packageClosedRenderer = bus_->ScarePackageObj->AddComponent<Engine::SkinnedMeshRenderer>();
    bus_->packageOpenRenderer = bus_->ScarePackageOpenObj->AddComponent<Engine::MeshRenderer>();
    bus_->season1Material = NewMaterial("s1");
    bus_->season2Material = NewMaterial("s2");
    bus_->season3Material = NewMaterial("s3");
    for (int i = 0; i < 3; ++i) {
      meshes_.push_back(std::make_shared<Engine::Mesh>());
      meshes_.back()->SetName("mesh" + std::to_string(i + 1));
    }
    bus_->season1Mesh = meshes_[0].get();
    bus_->season2Mesh = meshes_[1].get();
    bus_->season3Mesh = meshes_[2].get();
    bus_->groupButtonSeason1 = Child(root, "button");
    bus_->cameraViewStage = Child(root, "stage cam")->AddComponent<Engine::VirtualCamera>();
    bus_->cameraViewStation = Child(root, "station cam")->AddComponent<Engine::VirtualCamera>();
    // Not handed to the bus through a field. The stage tests watch this object go inactive while
    // the window is open and come back when it closes.
    actors_ = GameObject::Create("Actors");
    root->SetActive(true);
    bus_->MStart();
    return bus_;
  }
  std::shared_ptr<DenAccessoryInfo> Package(int32_t invId, const char* defId) {
    // The definition comes from the den chart, so defId has to be one of the five cached in SetUp.
    auto item = std::make_shared<DenAccessoryInfo>(DenAccessoryChartData::GetDefWithDefID(defId, false));
    item->invId = invId;
    me_->AddDenAccessory(item);
    return item;
  }
  // The stage open, the open button pressed and the first listed package chosen.
  void ChooseFirst() {
    UI_Window_ScarePackageStage::OpenWindow(bus_);
    UI_Window_ScarePackageStage::instance()->BtnClicked_Open();
    // Needs a package in the inventory beforehand. A failed ASSERT leaves just this helper, and
    // the calling test carries on after it.
    ASSERT_FALSE(UI_Window_ChooseItem::openedItems.empty());
    // Calls the window's callback directly, in place of a click on the first entry.
    UI_Window_ChooseItem::onChosen(UI_Window_ChooseItem::openedItems[0]);
  }
  static void SendItemInfo(int32_t owner, const std::string& defId, const std::string& invId) {
    // The second field is the sender, fixed at 77, and the third the owner of the item. The fourth
    // is "0" for a den item, while the pet reply further down has "1" there. Definition and
    // inventory ids follow.
    GenericItemInfoMessage m(Fields({"gii", "77", std::to_string(owner), "0", defId, invId, "0", "", "", "2965",
                                     "2966", "2967", "2968", "0"}));
    CoreMessageManager::SendMessage(m);
  }
  static void SendError(const std::string& id) {
    Xt::ErrorXtMessage m(Fields({"err", "-1", id}));
    CoreMessageManager::SendMessage(m);
  }

  TestSupport::NetHarness net_;
  DateTime now_{2025, 10, 20, 12, 0, 0};
  DenAccessoryChartData* dens_ = nullptr;
  std::shared_ptr<UserInfo> me_;
  LevelPNGhoulBus* bus_ = nullptr;
  GameObject* actors_ = nullptr;
  std::vector<std::unique_ptr<Engine::Material>> materials_;
  std::vector<std::shared_ptr<Engine::Mesh>> meshes_;
};

TEST_F(ScarePackageBusTest, TheChooserListsThePackagesOfTheThreeSeasonsOnly) {
  MakeBus();
  UI_Window_ScarePackageStage::OpenWindow(bus_);
  UI_Window_ScarePackageStage* stage = UI_Window_ScarePackageStage::instance();
  ASSERT_NE(stage, nullptr);
  EXPECT_FALSE(bus_->groupButtonSeason1->activeSelf()) << "the touch button hides while the stage is open";
  EXPECT_FALSE(actors_->activeSelf());
  EXPECT_TRUE(bus_->cameraViewStage->enabled());
  stage->BtnClicked_Open();
  EXPECT_TRUE(UI_Window_ChooseItem::hasInstance) << "no packages: the chooser opens over an empty list";
  EXPECT_TRUE(UI_Window_ChooseItem::openedItems.empty());
  EXPECT_EQ(UI_Window_ChooseItem::openedTitle, "Choose Scare Package");
  ASSERT_TRUE(UI_Window_ChooseItem::onWindowClose);
  // Stands for the player closing the chooser without picking anything.
  UI_Window_ChooseItem::onWindowClose();
  EXPECT_TRUE(stage->buttonsShown) << "closing the chooser without a choice shows the buttons again";

  // The season 3 package (13) is added before the season 2 one (14), so the expected list 11, 13,
  // 14 would fail if the chooser sorted by season. Item 12 is an ordinary den item.
  Package(11, "98815");
  Package(12, "1101");
  Package(13, "101391");
  Package(14, "100882");
  stage->BtnClicked_Open();
  EXPECT_FALSE(stage->buttonsShown);
  std::vector<int32_t> listed;
  for (const auto& item : UI_Window_ChooseItem::openedItems) listed.push_back(item->invId);
  EXPECT_EQ(listed, (std::vector<int32_t>{11, 13, 14})) << "inventory order, other den items left out";
  // Closing has to undo what opening did: the touch button and the actors return, and the stage
  // camera goes off.
  stage->Close();
  EXPECT_TRUE(bus_->groupButtonSeason1->activeSelf());
  EXPECT_TRUE(actors_->activeSelf());
  EXPECT_FALSE(bus_->cameraViewStage->enabled());
  EXPECT_FALSE(UI_Window_ScarePackageStage::exists);
}

TEST_F(ScarePackageBusTest, AChoiceSendsTheRedeemAndShowsTheSeasonsLook) {
  struct Case {
    const char* defId;
    int32_t invId;
    const char* material;
    const char* mesh;
  };
  // Each row ties a package definition to the material and mesh its season must show; the
  // inventory ids differ so that a request left from an earlier row cannot pass for the current
  // one.
  const Case cases[] = {{"98815", 21, "s1", "mesh1"}, {"100882", 22, "s2", "mesh2"}, {"101391", 23, "s3", "mesh3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.defId);
    MakeBus();
    UI_Window_ScarePackageStage::ResetForTesting();
    // Leaves this row's package as the sole entry, so the first one listed is the one under test.
    me_->ClearDenAccessories();
    Package(c.invId, c.defId);
    // Drops the earlier requests, which lets the next check expect exactly one line, "spr 21" in
    // the first pass.
    net_.Sent().clear();
    ChooseFirst();
    EXPECT_EQ(net_.SentLines(), (std::vector<std::string>{"spr " + std::to_string(c.invId)}));
    EXPECT_TRUE(bus_->WaitingOnResponse());
    EXPECT_EQ(bus_->PackageInvId(), c.invId);
    EXPECT_FALSE(UI_Window_ChooseItem::hasInstance) << "the chooser closes";
    EXPECT_TRUE(bus_->ScarePackageObj->activeSelf());
    EXPECT_EQ(bus_->packageClosedRenderer->sharedMaterial()->name(), c.material);
    EXPECT_EQ(bus_->packageOpenRenderer->sharedMaterial()->name(), c.material);
    // The field holds a general renderer, while the mesh to check belongs to the skinned kind.
    auto* skinned = dynamic_cast<Engine::SkinnedMeshRenderer*>(bus_->packageClosedRenderer.get());
    ASSERT_NE(skinned, nullptr);
    EXPECT_EQ(skinned->sharedMesh()->name(), c.mesh);
    bus_->OnScarePackageButton(nullptr);
    EXPECT_EQ(net_.SentLines().size(), 1u) << "the open button does nothing while waiting";
    // The next pass makes a bus of its own, so this one is switched off and its destruction hook
    // called by hand to keep it from acting alongside.
    bus_->gameObject()->SetActive(false);
    bus_->MOnDestroy();
  }
}

TEST_F(ScarePackageBusTest, ThePlayersItemInfoDelaysGiftsRemovesThePackageAndOthersOnlyReachTheLedger) {
  auto* ledger = GameObject::Create("ledger")->AddComponent<RedemptionLedgerManager>();
  ledger->MStart();
  // The list is static and may still hold entries from before.
  Announced().clear();
  CoreMessageManager::AddListener<RedemptionLedgerManager::CachedItemMessage>(RedemptionLedgerManager::kRedeemedEvent, &OnRedeemed);
  MakeBus();

  // No package has been chosen, so the bus is not waiting and must neither reveal the item nor
  // delay gifts. The ledger still records it, as the count of three below shows.
  SendItemInfo(500, "1103", "90");
  EXPECT_EQ(bus_->MyPackageData().PurchasableDef, nullptr) << "the player's item outside an opening reveals nothing";
  EXPECT_EQ(UI_Popup_Gift::DelayGiftPopupsUntilTs, 0);

  Package(31, "98815");
  ChooseFirst();
  // Owner 900 is not the player, so the wait goes on and package 31 stays in the inventory.
  SendItemInfo(900, "1101", "91");
  EXPECT_TRUE(bus_->WaitingOnResponse()) << "another player's item changes nothing";
  EXPECT_NE(me_->GetDenAccessoryByInvId(31), nullptr);

  // The same owner and item as the first reply, but now the bus is waiting, so this one completes
  // the opening.
  SendItemInfo(500, "1103", "92");
  EXPECT_FALSE(bus_->WaitingOnResponse());
  EXPECT_EQ(me_->GetDenAccessoryByInvId(31), nullptr) << "the package is gone";
  // Timestamps are in milliseconds, so 10000 is the 10 s by which gift popups are held back.
  EXPECT_EQ(UI_Popup_Gift::DelayGiftPopupsUntilTs, CoreDateUtils::ToUnixTimestamp(now_) + 10000);
  ASSERT_NE(bus_->MyPackageData().DenDef, nullptr);
  EXPECT_EQ(bus_->MyPackageData().DenDef->defID, "1103");
  EXPECT_EQ(bus_->ItemScale(), (Engine::Vector3{1, 1, 1}));

  // Entries keep the order of the three replies, 90, 91 and 92. Whether an entry is local follows
  // the owner field, while its user id is the sender's, 77 in all three.
  const auto entries = ledger->GetAllCachedItems();
  ASSERT_EQ(entries.size(), 3u) << "every item-info reply is recorded";
  EXPECT_TRUE(entries[0].IsLocalPlayer);
  EXPECT_FALSE(entries[1].IsLocalPlayer);
  EXPECT_EQ(entries[1].UserId, 77) << "the reply's sender";
  ASSERT_NE(entries[2].PurchasedItem, nullptr);
  EXPECT_EQ(entries[2].PurchasedItem->invId, 92);
  EXPECT_EQ(Announced(), (std::vector<int32_t>{77, 77, 77}));
  // Removal names the same function that was added, which a plain function makes possible.
  CoreMessageManager::RemoveListener<RedemptionLedgerManager::CachedItemMessage>(RedemptionLedgerManager::kRedeemedEvent, &OnRedeemed);
  ledger->MOnDestroy();
}

TEST_F(ScarePackageBusTest, TheRecordTakesEachKindsColoursAndAPetShowsTiny) {
  auto clothingDef = std::make_shared<AvatarAccessoryDef>();
  clothingDef->defID = "701";
  // The colour values differ from one another, so joining them, "1234" here and "5678" for the den
  // item, shows a swapped pair at once.
  auto clothing = std::make_shared<ClothingInfo>(clothingDef, "1", "2", "3", "4");
  auto den = std::make_shared<DenAccessoryInfo>(DenAccessoryChartData::GetDefWithDefID("1101", false), "5", "6", "7", "8");
  auto petDef = std::make_shared<AvatarDef>();
  petDef->defID = "500";
  auto pet = std::make_shared<PetInfo>(7);
  pet->def = petDef;
  pet->setColorBody1DefID("11");
  pet->setColorBody2DefID("12");
  pet->setColorPatternDefID("13");
  pet->setColorEyeDefID("14");

  const auto c = LevelPNGhoulBus::BuildRecord(clothing);
  EXPECT_EQ(c.AvatarAccDef, clothingDef);
  EXPECT_EQ(c.DenDef, nullptr);
  ASSERT_NE(std::dynamic_pointer_cast<ClothingInfo>(c.PurchasedItemInfo), nullptr);
  EXPECT_NE(c.PurchasedItemInfo, clothing) << "a fresh record";
  EXPECT_EQ(std::dynamic_pointer_cast<ClothingInfo>(c.PurchasedItemInfo)->color4DefID(), "4");
  EXPECT_EQ(c.Color1DefID + c.Color2DefID + c.Color3DefID + c.Color4DefID, "1234");

  const auto d = LevelPNGhoulBus::BuildRecord(den);
  ASSERT_NE(d.DenDef, nullptr);
  EXPECT_EQ(d.DenDef->defID, "1101");
  ASSERT_NE(std::dynamic_pointer_cast<DenAccessoryInfo>(d.PurchasedItemInfo), nullptr);
  EXPECT_EQ(d.Color1DefID + d.Color2DefID + d.Color3DefID + d.Color4DefID, "5678");
  EXPECT_EQ(d.PetInfo, nullptr);

  const auto p = LevelPNGhoulBus::BuildRecord(pet);
  EXPECT_EQ(p.AvatarDef, petDef);
  // Unlike clothing, which is copied into a new record, a pet is kept as the very same object and
  // goes in its own field, leaving PurchasedItemInfo empty.
  EXPECT_EQ(p.PetInfo, pet);
  EXPECT_EQ(p.PurchasedItemInfo, nullptr);
  EXPECT_EQ(p.Color1DefID + p.Color2DefID + p.Color3DefID + p.Color4DefID, "11121314")
      << "body 1, body 2, pattern, eye";

  // The pet reply below refers to definition 500, which must be in the pet chart before the
  // message is built.
  auto* pets = GameObject::Create("pets")->AddComponent<PetChartData>();
  pets->SetInstance();
  pets->CacheDef(petDef);
  MakeBus();
  Package(41, "98815");
  ChooseFirst();
  // The two "500" fields are unrelated: the first is the owner, the local player, and the second
  // the pet's definition. The "1" between them makes the item a pet, and "1201" becomes its first
  // colour.
  GenericItemInfoMessage m(Fields({"gii", "77", "500", "1", "500", "42", "0", "", "", "", "0", "1201", "1305", "1420",
                                   "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "0", "-1", "0", "0", "0", "0", "0",
                                   "0"}));
  ASSERT_NE(std::dynamic_pointer_cast<PetInfo>(m.Item), nullptr);
  CoreMessageManager::SendMessage(m);
  // A revealed pet is shown at 0.005 of full size, where a den item keeps a scale of 1.
  EXPECT_EQ(bus_->ItemScale(), (Engine::Vector3{0.005f, 0.005f, 0.005f}));
  EXPECT_EQ(bus_->MyPackageData().Color1DefID, "1201");
}

TEST_F(ScarePackageBusTest, AFatalErrorWhileWaitingClosesTheStageAndOthersAreIgnored) {
  MakeBus();
  Package(51, "98815");
  ChooseFirst();
  // An error outside the fatal set leaves the request open, so a reply can still complete it.
  SendError("12345");
  EXPECT_TRUE(bus_->WaitingOnResponse());
  EXPECT_TRUE(UI_Window_ScarePackageStage::exists);
  // A fatal id ends the wait and closes the window, which must also bring back what the stage had
  // hidden.
  SendError("97981");
  EXPECT_FALSE(bus_->WaitingOnResponse());
  EXPECT_FALSE(UI_Window_ScarePackageStage::exists);
  EXPECT_FALSE(bus_->ScarePackageObj->activeSelf());
  EXPECT_TRUE(actors_->activeSelf()) << "the other avatars are back";
  EXPECT_TRUE(bus_->groupButtonSeason1->activeSelf());
  for (const char* id : {"93091", "97982", "97981", "97980", "97979"}) EXPECT_TRUE(LevelPNGhoulBus::IsFatalError(id)) << id;
  // "9798" is the beginning of four of the fatal ids, so this fails if ids are compared by prefix
  // and not as a whole.
  EXPECT_FALSE(LevelPNGhoulBus::IsFatalError("9798"));
}

TEST_F(ScarePackageBusTest, ATapOnTheBusOpensTheStageWhileItsButtonShows) {
  MakeBus();
  auto* touch = bus_->gameObject()->AddComponent<Touchable>();
  touch->isTappable = true;
  // The Touchable is added after the bus has started, so a couple of frames pass before the first
  // tap.
  net_.t().Frames(2);
  touch->TouchTap();
  EXPECT_TRUE(UI_Window_ScarePackageStage::exists);
  UI_Window_ScarePackageStage::instance()->Close();
  // Closing the stage has just shown the button again, so it is hidden by hand to test a tap
  // without it.
  bus_->groupButtonSeason1->SetActive(false);
  touch->TouchTap();
  EXPECT_FALSE(UI_Window_ScarePackageStage::exists) << "a hidden touch button takes no tap";
}

}  // namespace
