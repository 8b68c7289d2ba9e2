// The grow-up machine: why no pet qualifies, the chooser and the pet switch it asks for, the
// conversion request with the chosen pet (also when another switch reply comes first), a refused
// conversion, and the open and close steps with their "machine" deferred calls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/GlobalDef.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/avatar/ItemMessages.h"
#include "net/replies/pet/PetMessages.h"
#include "support/client/NetHarness.h"
#include "ui/customize/UI_Window_GrowUpConfirm.h"
#include "ui/inventory/UI_Window_ChooseItem.h"
#include "ui/stores/UI_Window_ItemHighlight.h"
#include "world/levels/LocalAvatarDistanceCheck.h"
#include "world/machines/DinoConversionMachine.h"

namespace {

using Engine::GameObject;

class DinoConversionMachineTest : public ::testing::Test {
 protected:
  // The waiters are set up once the harness exists and before SetUp starts the machine, whose open
  // and close steps run as deferred calls.
  DinoConversionMachineTest() : net_(true, 0.1) { OV::Waiters::WaitController::Init(); }
  void SetUp() override {
    globals_ = GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals_->SetInstance();
    auto level = std::make_shared<GlobalDef>();
    level->defID = "71632";
    // This is the lowest level at which a dinosaur may grow up. It is inclusive: level 10 is
    // offered below and level 9 is refused.
    level->intValue = 10;
    globals_->CacheDef(level);
    pets_ = GameObject::Create("pets")->AddComponent<PetChartData>();
    pets_->SetInstance();
    // The three definitions cover the cases the machine tells apart: 600 is a dinosaur, 601 an egg
    // that can hatch, and 602 neither of them.
    AddPetDef("600", R"({"isDino": true})");
    AddPetDef("601", R"({"hatchable": true})");
    AddPetDef("602", "");
    me_ = std::make_shared<UserInfo>("me");
    UserInfo::Me::SetUser(me_);
    // The window records are static, so what an earlier test opened is cleared before the machine
    // can add to them.
    UI_Window_ItemHighlight::Opened().clear();
    UI_Window_ChooseItem::CloseWindow();
    UI_Window_GrowUpConfirm::Reset();
    machine_ = GameObject::Create("machine")->AddComponent<DinoConversionMachine>();
    machine_->MStart();
  }
  void TearDown() override {
    UI_Window_ItemHighlight::Opened().clear();
    UI_Window_GrowUpConfirm::Reset();
    UserInfo::Me::SetUser(nullptr);
  }
  // Adding 0.5 rounds to the nearest frame. A quotient that comes out just under 32 for 3.2 s
  // would otherwise be cut to 31 and lose a frame.
  void Seconds(float seconds) { net_.t().Frames(static_cast<int>(seconds / 0.1f + 0.5f)); }
  void AddPetDef(const std::string& id, const std::string& logic) {
    auto def = std::make_shared<AvatarDef>();
    def->defID = id;
    if (!logic.empty()) def->LoadLogic(logic);
    pets_->CacheDef(def);
  }
  // The pet goes to whoever me_ is at the time of the call, so a test that replaces the user must
  // do so before it adds pets.
  std::shared_ptr<PetInfo> Pet(int32_t invId, const std::string& def, int32_t level) {
    auto pet = std::make_shared<PetInfo>(invId);
    pet->setDefID(def);
    pet->stats.level = level;
    me_->AddPet(pet);
    return pet;
  }
  // The failure popups queued, as the machine logs them.
  size_t Failures() { return net_.t().log().Count("#GrowUp# failure popup queued"); }

  TestSupport::NetHarness net_;
  GlobalChartData* globals_ = nullptr;
  PetChartData* pets_ = nullptr;
  std::shared_ptr<UserInfo> me_;
  DinoConversionMachine* machine_ = nullptr;
};

TEST_F(DinoConversionMachineTest, WithoutAQualifyingPetAHighlightTellsWhy) {
  struct Case {
    std::vector<std::pair<const char*, int>> pets;  // def, level
    const char* highlight;
  };
  const Case cases[] = {
      {{}, "71661"},
      {{{"602", 30}}, "71661"},                  // no dinosaur at all
      {{{"600", 9}}, "71662"},                   // a dinosaur below the level
      {{{"600", 9}, {"601", 0}}, "71629"},       // an egg wins over a low dinosaur
  };
  for (const Case& c : cases) {
    // Each row gets a new user, since pets added for one row would otherwise count in the next.
    // The inventory ids can then start from 1 again.
    me_ = std::make_shared<UserInfo>("me");
    UserInfo::Me::SetUser(me_);
    int32_t id = 1;
    for (const auto& [def, level] : c.pets) Pet(id++, def, level);
    UI_Window_ItemHighlight::Opened().clear();
    // The egg in the last row is at level 0 and still decides the answer, so the level limit
    // applies to dinosaurs only.
    machine_->BtnClicked_GrowUpMachine();
    EXPECT_EQ(UI_Window_ItemHighlight::Opened(), (std::vector<std::string>{c.highlight})) << c.highlight;
    EXPECT_FALSE(UI_Window_ChooseItem::hasInstance);
  }
  // Being turned away is settled on the client, so none of the rows may have sent a request.
  EXPECT_TRUE(net_.SentLines().empty());
}

TEST_F(DinoConversionMachineTest, TheChooserOffersQualifyingDinosaursAndAnotherPetIsSwitchedIn) {
  Pet(1, "600", 10);
  Pet(2, "600", 3);
  auto chosen = Pet(3, "600", 12);
  machine_->BtnClicked_GrowUpMachine();
  ASSERT_TRUE(UI_Window_ChooseItem::hasInstance);
  // Of the levels 10, 3 and 12, the first and the last pass the limit of 10. The third pet
  // therefore stands at index 1 of the offered list.
  ASSERT_EQ(UI_Window_ChooseItem::openedItems.size(), 2u);
  EXPECT_EQ(UI_Window_ChooseItem::openedItems[1]->invId, 3);
  // No pet is active, so the chosen one has to be switched in first. The request "ps 3 0" carries
  // its inventory id.
  UI_Window_ChooseItem::onChosen(chosen);
  EXPECT_TRUE(machine_->awaitingSwitch());
  EXPECT_EQ(net_.SentLines(), (std::vector<std::string>{"ps 3 0"}));

  // The chooser's list went stale: a pet now below the level gets the highlight.
  chosen->stats.level = 2;
  // The level is checked again at the moment of choice and not only when the list is built. The
  // request count stays at 1, so the stale choice sends no second switch.
  UI_Window_ChooseItem::onChosen(chosen);
  EXPECT_EQ(UI_Window_ItemHighlight::Opened(), (std::vector<std::string>{"71662"}));
  EXPECT_EQ(net_.SentLines().size(), 1u);
}

TEST_F(DinoConversionMachineTest, ChoosingTheFirstActivePetSendsNoSwitch) {
  auto first = Pet(1, "600", 10);
  // The chosen pet is already the active one. There is no switch reply to wait for, and the
  // conversion can be asked for straight away.
  me_->SetCurrentPetInfoPrimary(first);
  Pet(2, "600", 11);
  machine_->BtnClicked_GrowUpMachine();
  ASSERT_TRUE(UI_Window_ChooseItem::hasInstance);
  UI_Window_ChooseItem::onChosen(first);
  EXPECT_FALSE(machine_->awaitingSwitch());
  EXPECT_TRUE(net_.SentLines().empty());
  machine_->SendServerMessage();
  // The request names the inventory id and then the definition id of the pet.
  EXPECT_EQ(net_.SentLines(), (std::vector<std::string>{"apa 1 600"}));
}

TEST_F(DinoConversionMachineTest, AChosenPetThatNeverBecomesFirstSendsNothingAndFailsAfterTenSeconds) {
  auto first = Pet(1, "600", 10);
  me_->SetCurrentPetInfoPrimary(first);
  auto chosen = Pet(2, "600", 11);
  // The choice is passed in directly, without the chooser. The second pet is not active, so the
  // machine now waits for a switch.
  machine_->OnPetChosen(chosen);
  PetSwitchMessage other(std::make_shared<const XtMessage::Fields>(XtMessage::Fields{"ps", "1", "1", "55", "0", "9"}));
  // Any switch reply ends the wait for the reply, even one about another player. The machine then
  // still has to see the chosen pet become the first active one, which never happens here.
  CoreMessageManager::SendMessage("Network.ps", other);
  EXPECT_FALSE(machine_->awaitingSwitch());
  // The two checks enclose the limit of ten seconds: no failure at 9.5 s, one at 10.5 s.
  Seconds(9.5f);
  EXPECT_EQ(Failures(), 0u);
  EXPECT_EQ(machine_->assignedPet(), nullptr) << "another player's switch does not start the walk";
  Seconds(1);
  EXPECT_EQ(Failures(), 1u);
  // Only the switch went out. A conversion sent after the failure would have appeared as a second
  // line.
  EXPECT_EQ(net_.SentLines(), (std::vector<std::string>{"ps 2 0"}));
}

TEST_F(DinoConversionMachineTest, TheConversionRequestCarriesTheChosenPetAndARefusalQueuesThePopup) {
  auto first = Pet(1, "600", 10);
  me_->SetCurrentPetInfoPrimary(first);
  auto chosen = Pet(2, "600", 11);
  machine_->OnPetChosen(chosen);
  // No switch reply has come in, so pet 1 is still the active one. The request must follow the
  // stored choice, or the wrong pet would be converted.
  machine_->SendServerMessage();
  EXPECT_EQ(net_.SentLines().back(), "apa 2 600") << "the chosen pet, not whichever is first";
  PetToAvatarMessage refused(std::make_shared<const XtMessage::Fields>(XtMessage::Fields{"apa", "-1", "0"}));
  CoreMessageManager::SendMessage("Network.apa", refused);
  EXPECT_EQ(Failures(), 1u);
  // A refusal must leave the pet with its owner and clear the converting flag, so that the machine
  // can be used again.
  EXPECT_NE(me_->GetPetWithInvId(2, false), nullptr);
  EXPECT_FALSE(machine_->isConverting);
}

TEST_F(DinoConversionMachineTest, ASecondOpenDuringAnOpenDoesNothingAndACloseCancelsTheOpensCompletion) {
  int opened = 0, reopened = 0, closed = 0;
  machine_->Open([&] { ++opened; });
  EXPECT_TRUE(machine_->transitioning());
  EXPECT_EQ(OV::Waiters::WaitController::GetWaitersWithID("machine").size(), 1u);
  // The call is dropped together with its callback. It is not queued, which is why reopened is
  // still 0 after the first open has finished.
  machine_->Open([&] { ++reopened; });
  Seconds(3.2f);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(reopened, 0);
  EXPECT_FALSE(machine_->transitioning());

  machine_->Open([&] { ++opened; });
  // The close comes 1 s into the second open. With the 2.2 s below, 3.2 s have then passed since
  // that open began, the time in which the first one completed, so a completion left pending would
  // have raised opened to 2.
  Seconds(1);
  machine_->Close([&] { ++closed; });
  Seconds(2.2f);
  EXPECT_EQ(opened, 1) << "the close cancelled the open's completion";
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(machine_->transitioning());
}

TEST_F(DinoConversionMachineTest, TheSensorReachesSixAndTheButtonStartsHidden) {
  // The sensor exists although the test object was given none, so the start provides it.
  ASSERT_NE(machine_->distanceScript(), nullptr);
  EXPECT_FLOAT_EQ(machine_->distanceScript()->distanceToCheck, 6.0f);
  EXPECT_EQ(DinoConversionMachine::instance(), machine_);
  EXPECT_FALSE(machine_->buttonShowing());
}

TEST_F(DinoConversionMachineTest, TheUseButtonsPressAsksForAPet) {
  GameObject* go = GameObject::Create("machine with button");
  GameObject* button = GameObject::Create("Button");
  button->transform()->SetParent(go->transform(), false);
  auto* widget = button->AddComponent<Engine::UIButton>();
  auto* machine = go->AddComponent<DinoConversionMachine>();
  // The button is assigned before the start, because that is when its click is connected to the
  // machine. This machine is separate from the one in the fixture, which has no button.
  machine->groupButton = button;
  machine->MStart();
  ASSERT_TRUE(widget->Click());
  EXPECT_EQ(UI_Window_ItemHighlight::Opened(), (std::vector<std::string>{"71661"})) << "no pets: how to get one";
}

}  // namespace
