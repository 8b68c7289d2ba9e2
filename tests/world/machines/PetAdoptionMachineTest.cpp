// The pet adoption machine: the tokens it offers (the last of each def of list "70162") or the
// highlight without any, the confirmation and "patr", the redeem reply and its bookkeeping, the
// crate of a local reveal (name plate, coin model, camera, hidden world) and of another player's
// ("pamu": no name plate, no camera), and the use button ignored while the local reveal runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorBase.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/ListChartData.h"
#include "data/defs/DenDefs.h"
#include "data/defs/ListDef.h"
#include "engine/GameObject.h"
#include "engine/PlayableDirector.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/VirtualCamera.h"
#include "engine/WidgetKit.h"
#include "model/DenAccessoryInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/pet/PetMessages.h"
#include "support/client/NetHarness.h"
#include "ui/customize/UI_Popup_PetAdoption.h"
#include "ui/inventory/UI_Window_ChooseItem.h"
#include "ui/stores/UI_Window_ItemHighlight.h"
#include "world/machines/PetAdoptionMachine.h"

namespace {

using Engine::GameObject;

// A reply's fields: its head, then a pet record of def 700 as the pet replies read it.
XtMessage::Fields AdoptWithPet(XtMessage::Fields head, const std::string& invId) {
  // The record has 26 fields and goes after the head, whose length differs between the messages:
  // three fields for "patr", two for "pamu".
  for (const char* f : {"700", "", "0", "", "", "", "0", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1",
                        "0", "-1", "0", "0", "0", "0", "0", "0"})
    head.push_back(f);
  // Counting from the end finds the record's second field whatever the head's length. With a head
  // of three the size is 29, so index 4 is written, one past the "700" at index 3.
  head[head.size() - 25] = invId;
  return head;
}

GameObject* AdoptChild(GameObject* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// The tests drive the machine through its public steps: a click, the chosen token, the
// confirmation and the injected reply, or SpawnCrate directly when the reveal alone matters.
// Windows and popups keep static records of what was opened, which SetUp and TearDown both clear
// so that no test sees another's.
class PetAdoptionMachineTest : public ::testing::Test {
 protected:
  PetAdoptionMachineTest() : net_(true, 0.1) { OV::Waiters::WaitController::Init(); }
  void SetUp() override {
    lists_ = GameObject::Create("lists")->AddComponent<ListChartData>();
    lists_->SetInstance();
    auto list = std::make_shared<ListDef>();
    list->defID = "70162";
    // The order of these references decides the order in which the chooser offers tokens.
    list->refs = {"67573", "67574", "67575"};
    lists_->CacheDef(list);
    dens_ = GameObject::Create("dens")->AddComponent<DenAccessoryChartData>();
    dens_->SetInstance();
    // "900" gets a def but is not in the list above, so a test can own a den item that is no
    // adoption token.
    for (const char* id : {"67573", "67574", "67575", "900"}) {
      auto def = std::make_shared<DenAccessoryDef>();
      def->defID = id;
      dens_->CacheDef(def);
    }
    me_ = std::make_shared<UserInfo>("Maple");
    UserInfo::Me::SetUser(me_);
    UI_Window_ItemHighlight::Opened().clear();
    UI_Window_ChooseItem::CloseWindow();
    UI_Popup_PetAdoption::Openings().clear();
    UI_Popup_PetAdoption::Close();

    GameObject* root = GameObject::Create("AdoptionMachine");
    // Inactive until the references are set, so that the machine does not become active half
    // wired.
    root->SetActive(false);
    machine_ = root->AddComponent<PetAdoptionMachine>();
    machine_->transformPetSpawn = AdoptChild(root, "spawn")->transform();
    machine_->localPlayerPetRunTarget = AdoptChild(root, "mark")->transform();
    machine_->localPlayerRevealCamera = AdoptChild(root, "reveal cam")->AddComponent<Engine::VirtualCamera>();
    machine_->localPlayerRevealCamera->gameObject()->SetActive(false);
    machine_->groupButton = AdoptChild(root, "button");
    machine_->crateTemplate = MakeCrateTemplate();
    // The machine is not handed this object, yet the local reveal hides it. It is created before
    // the machine starts, so it is there to be found.
    actors_ = GameObject::Create("Actors");
    root->SetActive(true);
    machine_->Start();
  }
  void TearDown() override {
    UI_Window_ItemHighlight::Opened().clear();
    UI_Window_ChooseItem::CloseWindow();
    UI_Popup_PetAdoption::Openings().clear();
    UI_Popup_PetAdoption::Close();
    UserInfo::Me::SetUser(nullptr);
  }
  void Seconds(float seconds) { net_.t().Frames(static_cast<int>(seconds / 0.1f + 0.5f)); }
  // A crate template whose timeline lasts 4 s, with a name plate, an emote canvas and a coin slot.
  GameObject* MakeCrateTemplate() {
    GameObject* root = GameObject::CreateTemplate("Crate");
    auto* crate = root->AddComponent<PetAdoptionMachineCrate>();
    auto* director = AdoptChild(root, "timeline")->AddComponent<Engine::PlayableDirector>();
    // The timeline must not start by itself; the crate's reveal has to play it.
    director->playOnAwake = false;
    auto asset = std::make_shared<Engine::TimelineAsset>();
    // The reveal tests run 4.2 s, slightly longer than this, to see the crate gone. Change the two
    // together.
    asset->fixedDuration = 4;
    director->playableAsset = asset;
    crate->director = director;
    crate->petParent = AdoptChild(root, "pet parent");
    crate->textCrate = AdoptChild(root, "name plate")->AddComponent<Engine::UILabel>();
    crate->fakeEmoteCanvas = AdoptChild(root, "emote canvas");
    crate->coinParent = AdoptChild(root, "coin")->transform();
    return root;
  }
  // Adds to the inventory in call order, which matters because the later of two tokens with the
  // same def is the one offered.
  std::shared_ptr<DenAccessoryInfo> Token(int32_t invId, const std::string& defId) {
    auto token = std::make_shared<DenAccessoryInfo>(DenAccessoryChartData::GetDefWithDefID(defId, false));
    token->invId = invId;
    me_->AddDenAccessory(token);
    return token;
  }
  std::vector<PetAdoptionMachineCrate*> Crates() {
    // The true includes inactive objects, so an empty result means that the crate is gone and not
    // merely hidden.
    return machine_->gameObject()->GetComponentsInChildren<PetAdoptionMachineCrate>(true);
  }
  // A token model as the model loader leaves it: a holder with a skinned mesh below.
  GameObject* TokenModel() {
    GameObject* holder = GameObject::Create("token parent");
    AdoptChild(holder, "coin mesh")->AddComponent<Engine::SkinnedMeshRenderer>();
    return holder;
  }

  TestSupport::NetHarness net_;
  ListChartData* lists_ = nullptr;
  DenAccessoryChartData* dens_ = nullptr;
  std::shared_ptr<UserInfo> me_;
  PetAdoptionMachine* machine_ = nullptr;
  GameObject* actors_ = nullptr;
};

TEST_F(PetAdoptionMachineTest, WithoutATokenTheHighlightOpensAndNothingIsSent) {
  Token(5, "900");  // a den item outside the token list
  machine_->BtnClicked();
  EXPECT_EQ(UI_Window_ItemHighlight::Opened(), (std::vector<std::string>{"67814"}));
  EXPECT_FALSE(UI_Window_ChooseItem::hasInstance);
  EXPECT_TRUE(net_.SentLines().empty());
}

TEST_F(PetAdoptionMachineTest, TheChooserOffersTheLastTokenOfEachDefInListOrderAndYesSendsPatr) {
  // The list order is 67573, 67574, 67575. The first has tokens 12 and 13, so 13 is offered; the
  // second has none and is skipped; the third gives 11. The result is 13, 11, although 11 was
  // added first.
  Token(11, "67575");
  Token(12, "67573");
  Token(13, "67573");  // later in the inventory: offered instead of 12
  machine_->BtnClicked();
  ASSERT_TRUE(UI_Window_ChooseItem::hasInstance);
  std::vector<int32_t> offered;
  for (const auto& item : UI_Window_ChooseItem::openedItems) offered.push_back(item->invId);
  EXPECT_EQ(offered, (std::vector<int32_t>{13, 11}));

  // Calls the chooser's callback as a pick of its first item would, which makes token 13 the
  // pending one.
  UI_Window_ChooseItem::onChosen(UI_Window_ChooseItem::openedItems[0]);
  ASSERT_NE(machine_->pendingToken(), nullptr);
  // The refusal leaves the token pending, since the "btn_yes" that follows still sends 13.
  machine_->OnConfirm("btn_no");
  EXPECT_TRUE(net_.SentLines().empty()) << "any other answer does nothing";
  machine_->OnConfirm("btn_yes");
  EXPECT_EQ(net_.SentLines(), (std::vector<std::string>{"patr 13"}));
}

TEST_F(PetAdoptionMachineTest, ASuccessfulRedeemAddsThePetAndRemovesTheChosenToken) {
  Token(21, "67574");
  // Has the same inventory id as the pet in the reply, so adding the new pet must replace this one
  // and leave a single entry.
  auto old = std::make_shared<PetInfo>(77);
  me_->AddPet(old);
  // Skips the chooser and the confirmation. The pending token set here tells the machine which
  // item to remove when the reply arrives.
  machine_->OnTokenChosen(me_->denAccessories().front());
  PetAdoptionTokenRedeemMessage reply(std::make_shared<const XtMessage::Fields>(AdoptWithPet({"patr", "-1", "1"}, "77")));
  ASSERT_TRUE(reply.Success);
  CoreMessageManager::SendMessage(reply);
  ASSERT_EQ(me_->Pets().size(), 1u) << "the pet of the same inventory id is replaced";
  EXPECT_NE(me_->Pets().back(), old);
  EXPECT_TRUE(me_->denAccessories().empty()) << "the token is used up";
  EXPECT_EQ(machine_->pendingToken(), nullptr);
}

TEST_F(PetAdoptionMachineTest, ARefusedRedeemKeepsTheTokenAndShowsNoReveal) {
  Token(31, "67573");
  machine_->OnTokenChosen(me_->denAccessories().front());
  // The third field is the result, "1" for success and "0" for refusal. A refusal carries no pet
  // record after it.
  PetAdoptionTokenRedeemMessage refused(std::make_shared<const XtMessage::Fields>(XtMessage::Fields{"patr", "-1", "0"}));
  CoreMessageManager::SendMessage(refused);
  EXPECT_EQ(me_->denAccessories().size(), 1u);
  EXPECT_TRUE(Crates().empty());
  EXPECT_FALSE(machine_->revealing());
}

TEST_F(PetAdoptionMachineTest, TheLocalRevealNamesTheAdopterHoldsTheCoinAndEndsWithTheCertificate) {
  auto pet = std::make_shared<PetInfo>(40);
  GameObject* actorObject = GameObject::Create("new pet");
  auto* actor = actorObject->AddComponent<ActorBase>();
  actor->setInfo(pet);
  GameObject* coin = TokenModel();
  // The reveal is started directly with a ready actor and coin, so no reply or model loading is
  // involved.
  machine_->SpawnCrate(actor, "Maple", coin);

  EXPECT_TRUE(machine_->revealing());
  ASSERT_EQ(Crates().size(), 1u);
  PetAdoptionMachineCrate* crate = Crates()[0];
  EXPECT_EQ(crate->textCrate->text, "Maple");
  EXPECT_TRUE(crate->textCrate->gameObject()->activeSelf());
  EXPECT_EQ(actor->transform()->parent(), crate->petParent->transform());
  EXPECT_FALSE(crate->petParent->activeSelf()) << "the timeline shows the pet";
  EXPECT_EQ(coin->transform()->parent(), crate->coinParent.get());
  EXPECT_EQ(coin->transform()->localScale(), Engine::Vector3(0.005f, 0.005f, 0.005f));
  EXPECT_EQ(coin->transform()->localPosition(), Engine::Vector3(0, 0.22f, 0));
  EXPECT_EQ(coin->GetComponentInChildren<Engine::SkinnedMeshRenderer>()->shadowCastingMode(), Engine::ShadowCastingMode::Off);
  EXPECT_EQ(crate->fakeEmoteCanvas->transform()->localScale(), Engine::Vector3(0.01f, 0.01f, 0.01f));
  // The button is hidden by scaling it to zero, not by deactivating it, and the end of the reveal
  // has to scale it back to one.
  EXPECT_EQ(machine_->groupButton->transform()->localScale(), Engine::Vector3::zero());
  EXPECT_FALSE(actors_->activeSelf()) << "the other avatars are hidden";

  // The player owns no token, so outside a reveal this click would open the highlight. The empty
  // record therefore shows that the click was dropped.
  machine_->BtnClicked();
  EXPECT_TRUE(UI_Window_ItemHighlight::Opened().empty()) << "the button is ignored while the reveal runs";

  Seconds(4.2f);
  EXPECT_TRUE(Crates().empty());
  EXPECT_FALSE(machine_->revealing());
  ASSERT_EQ(UI_Popup_PetAdoption::Openings().size(), 1u);
  EXPECT_EQ(UI_Popup_PetAdoption::Openings()[0].pet, pet);
  // The certificate gets an empty owner name for the player's own pet, although the crate's plate
  // said "Maple".
  EXPECT_EQ(UI_Popup_PetAdoption::Openings()[0].ownerName, "");
  EXPECT_TRUE(actors_->activeSelf());
  EXPECT_EQ(machine_->groupButton->transform()->localScale(), Engine::Vector3::one());
}

TEST_F(PetAdoptionMachineTest, AnotherPlayersAdoptionShowsTheCrateWithoutNamePlateOrCamera) {
  GameObject* actorObject = GameObject::Create("their pet");
  auto* actor = actorObject->AddComponent<ActorBase>();
  actor->setInfo(std::make_shared<PetInfo>(-3));
  // The empty name leaves the plate hidden. The crate still plays and removes itself, but the
  // machine does not count as revealing, so the avatars stay visible and no certificate follows.
  machine_->SpawnCrate(actor, "", TokenModel());
  ASSERT_EQ(Crates().size(), 1u);
  PetAdoptionMachineCrate* crate = Crates()[0];
  EXPECT_FALSE(crate->textCrate->gameObject()->activeSelf());
  EXPECT_EQ(crate->fakeEmoteCanvas->transform()->localScale(), Engine::Vector3::zero());
  EXPECT_FALSE(machine_->revealing());
  EXPECT_TRUE(actors_->activeSelf());
  Seconds(4.2f);
  EXPECT_TRUE(Crates().empty());
  EXPECT_TRUE(UI_Popup_PetAdoption::Openings().empty());
}

TEST_F(PetAdoptionMachineTest, APushWithoutAnActorTemplateEndsWithoutAReveal) {
  // The head has two fields and no result field, so the pet record starts at index 2.
  PetAdoptionTokenMachineUsedMessage push(std::make_shared<const XtMessage::Fields>(AdoptWithPet({"pamu", "-1"}, "-5")));
  // Makes sure the pet was read, so that the missing crate below is not simply due to an
  // unreadable message.
  ASSERT_NE(push.Pet, nullptr);
  CoreMessageManager::SendMessage(push);
  // Gives work spread over several frames time to finish before the checks that nothing came of
  // it.
  Seconds(0.5f);
  EXPECT_TRUE(Crates().empty());
  EXPECT_FALSE(machine_->revealing());
}

}  // namespace
