// The egg excavator: its bar from the limiter's reports and the supply, the bar's colours, and
// the off and on looks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarDef.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitInput.h"
#include "net/replies/SystemMessages.h"
#include "support/client/NetHarness.h"
#include "util/core/CoreDateUtils.h"
#include "world/machines/DinoEggExcavator.h"

namespace {

using Engine::Color;
using Engine::GameObject;

// The world clock at 250 s past the epoch: a quarter of a 0–1000 s window has gone.
DateTime QuarterPast() { return DateTime(1970, 1, 1, 0, 4, 10); }

// The tests drive the machine by hand: Supply gives the pet chart a limit, Report feeds a limiter
// status through the message manager, and the results are read from the progress bar and the
// materials.
class DinoEggExcavatorTest : public ::testing::Test {
 protected:
  // net_ is built in the initialiser list, so the harness already stands when the wait controller
  // is initialised. Frames last 0.1 s, which the fade timings below count on.
  DinoEggExcavatorTest() : net_(true, 0.1) { OV::Waiters::WaitController::Init(); }
  void SetUp() override {
    CoreDateUtils::SetWorldClock([] { return QuarterPast(); });
    pets_ = GameObject::Create("pets")->AddComponent<PetChartData>();
    pets_->SetInstance();
  }
  // An empty function takes the frozen clock away again, so that a later test in the same process
  // does not run at 250 s.
  void TearDown() override { CoreDateUtils::SetWorldClock({}); }
  // The limit travels as a JSON string, not a number, which lets a case pass text such as "20x"
  // that does not parse as an integer.
  void Supply(const std::string& maxLimit) {
    auto pet = std::make_shared<AvatarDef>();
    pet->defID = "71262";
    pet->LoadLogic(R"({"LimitedInfo": {"maxLimit": ")" + maxLimit + R"("}})");
    pets_->CacheDef(pet);
  }
  DinoEggExcavator* MakeMachine() {
    GameObject* root = GameObject::Create("excavator");
    // The root stays inactive until the bar, the default light colour and the renderer are wired,
    // so activation never meets a half-built machine.
    root->SetActive(false);
    auto* machine = root->AddComponent<DinoEggExcavator>();
    GameObject* bar = GameObject::Create("bar");
    bar->transform()->SetParent(root->transform(), false);
    auto* progress = bar->AddComponent<Engine::UIProgressBar>();
    progress->foregroundWidget = bar->AddComponent<Engine::UISprite>();
    machine->progress = progress;
    machine->blinkingLightColorMaterialColorDefault = Color(0, 0.5f, 1, 1);
    auto* renderer = root->AddComponent<Engine::MeshRenderer>();
    // The looks test reads slots 2 and 5, so the renderer needs at least six materials. The
    // fixture owns them and the renderer gets plain pointers.
    for (int i = 0; i < 6; ++i) materials_.push_back(std::make_unique<Engine::Material>(Engine::Shader::Find("Standard")));
    std::vector<Engine::Material*> shared;
    for (auto& m : materials_) shared.push_back(m.get());
    renderer->SetSharedMaterials(shared);
    machine->rendererMachine = renderer;
    root->SetActive(true);
    machine->MOnEnable();
    return machine;
  }
  // The last two fields are the window's start and end in milliseconds, 0 to 1000 s. At the frozen
  // 250 s the time left is 1 − 250/1000 = 0.75, whatever the amount.
  static void Report(const char* defId, const char* active, const char* amount) {
    RateLimiterStatusMessage status(std::make_shared<const XtMessage::Fields>(
        XtMessage::Fields{"pems", "-1", "1", active, defId, amount, "0", "1000000"}));
    CoreMessageManager::SendMessage("Network.pems", status);
  }
  static Color Fill(DinoEggExcavator* machine) { return machine->progress->foregroundWidget->color; }

  TestSupport::NetHarness net_;
  PetChartData* pets_ = nullptr;
  std::vector<std::unique_ptr<Engine::Material>> materials_;
};

TEST_F(DinoEggExcavatorTest, TheBarShowsTheSmallerOfTimeAndSupplyLeft) {
  struct Case {
    const char* maxLimit;
    const char* amount;
    float bar;
    Color fill;
  };
  // The supply left is (maxLimit − amount) / maxLimit and the bar takes the smaller share. For 200
  // and 190 that is 10/200 = 0.05 against 0.75 of time, which is low enough for red.
  const Case cases[] = {
      {"200", "150", 0.25f, Color(1, 0.92156863f, 0.015686275f, 1)},  // supply 0.25 under time 0.75: yellow
      {"200", "20", 0.75f, Color(0, 1, 0, 1)},                         // time 0.75 under supply 0.9: green
      {"200", "190", 0.05f, Color(1, 0, 0, 1)},
      {"20x", "150", 0.0f, Color(1, 0, 0, 1)},  // no integer: nothing
      {"0", "0", 0.0f, Color(1, 0, 0, 1)},      // no supply at all
  };
  // One machine serves all cases although the chart is replaced after it was enabled, so the limit
  // has to be looked up when a report arrives and not cached at enable time.
  DinoEggExcavator* machine = MakeMachine();
  for (const Case& c : cases) {
    pets_ = GameObject::Create("pets")->AddComponent<PetChartData>();  // a chart keeps the first def of an id
    pets_->SetInstance();
    Supply(c.maxLimit);
    Report("73279", "1", c.amount);
    EXPECT_NEAR(machine->progress->value(), c.bar, 1e-5f) << c.maxLimit << " " << c.amount;
    EXPECT_EQ(Fill(machine), c.fill) << c.maxLimit << " " << c.amount;
  }
  // The last case had no supply left, yet the eggs count as available: that answer comes from the
  // report's active flag, not from the bar.
  EXPECT_TRUE(machine->EggsAvailable());
}

TEST_F(DinoEggExcavatorTest, AnEmptyWindowHasNoTimeLeft) {
  Supply("200");
  DinoEggExcavator* machine = MakeMachine();
  // Start and end are both 500 s, so a share of the window would divide by zero. The supply alone
  // would give 0.9, which shows that the expected 0 comes from the time side.
  RateLimiterStatusMessage status(std::make_shared<const XtMessage::Fields>(
      XtMessage::Fields{"pems", "-1", "1", "1", "73279", "20", "500000", "500000"}));
  CoreMessageManager::SendMessage("Network.pems", status);
  EXPECT_EQ(machine->progress->value(), 0.0f) << "the window's end is its start";
}

TEST_F(DinoEggExcavatorTest, AnotherLimiterSetsTheBarButNotTheAvailability) {
  Supply("200");
  DinoEggExcavator* machine = MakeMachine();
  // Both limiter ids move the bar, but an active report for 73280 does not make eggs available;
  // 73279 does that in the other tests.
  Report("73280", "1", "150");
  EXPECT_FALSE(machine->EggsAvailable());
  EXPECT_NEAR(machine->progress->value(), 0.25f, 1e-5f);
  Report("73279", "0", "150");
  EXPECT_FALSE(machine->EggsAvailable());
  EXPECT_NEAR(machine->progress->value(), 0.25f, 1e-5f) << "an inactive report leaves the bar";
}

TEST_F(DinoEggExcavatorTest, TheLooksFollowTheAvailabilityOnTheNextUpdate) {
  Supply("200");
  DinoEggExcavator* machine = MakeMachine();
  // Slot 2 holds the blinking light and slot 5 the gem. They are fetched once and compared after
  // each switch.
  Engine::Material* blink = machine->rendererMachine->materialAt(2);
  Engine::Material* gem = machine->rendererMachine->materialAt(5);
  EXPECT_FALSE(machine->machineOn());
  Report("73279", "1", "150");
  // A report by itself does not switch the machine; the update compares the availability with the
  // current look and then changes bar, gem and light.
  machine->MUpdate();
  EXPECT_TRUE(machine->machineOn());
  EXPECT_FLOAT_EQ(machine->progress->value(), 1.0f) << "on: full until the next report";
  EXPECT_EQ(gem->color(), Color(1, 1, 1, 1));
  // Six frames of 0.1 s make 0.6 s, just past the 0.5 s fade, so the light has reached its full
  // default colour.
  net_.t().Frames(6);
  EXPECT_EQ(blink->color(), Color(0, 0.5f, 1, 1));

  Report("73279", "0", "150");
  machine->MUpdate();
  EXPECT_FALSE(machine->machineOn());
  EXPECT_FLOAT_EQ(machine->progress->value(), 0.0f);
  EXPECT_EQ(gem->color(), Color(0.5f, 0.5f, 0.5f, 1));
  // After 0.2 s the fade is still under way. The four further frames bring it to 0.6 s and the
  // light to black.
  net_.t().Frames(2);
  EXPECT_NE(blink->color(), Color(0, 0, 0, 1)) << "the light fades over 0.5 s";
  net_.t().Frames(4);
  EXPECT_EQ(blink->color(), Color(0, 0, 0, 1));
}

}  // namespace
