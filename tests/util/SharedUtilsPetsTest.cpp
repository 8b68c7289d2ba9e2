// Pets free to come along and the warning when none is, pet level and energy labels, the den's
// eco-power bar with its colour scale and tweens, and the eco and expedition windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/FactsChartData.h"
#include "data/charts/ImageChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "data/defs/ImageDef.h"
#include "data/defs/LevelDef.h"
#include "data/defs/ListDef.h"
#include "data/defs/LocalizationDef.h"
#include "data/features/BookDefs.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitInput.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "support/client/NetHarness.h"
#include "ui/pets/UI_PetTierBadge.h"
#include "ui/stores/UI_Window_ItemHighlight.h"
#include "util/SharedUtils.h"
#include "world/RoomManager.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Me = UserInfo::Me;

const Color kGreen(0.0f, 1.0f, 0.0f, 1.0f);
// The green and blue channels are 235/255 (about 0.92) and 4/255 (about 0.016), so a plain (1, 1,
// 0) yellow would fail the comparisons below.
const Color kYellow(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f);
const Color kRed(1.0f, 0.0f, 0.0f, 1.0f);

// A pet is marked as away by a non-empty expedition id. This sets the pet's own field and nothing
// else: a test that counts available pets must also list the pet in the petsOnExpeditions hook.
std::shared_ptr<PetInfo> LevelledPet(int32_t invId, int32_t level, bool away = false) {
  auto pet = std::make_shared<PetInfo>(invId);
  pet->stats.level = level;
  if (away) pet->expeditionDefID = "812";
  return pet;
}

// Compares channel by channel with the few-ULP tolerance of EXPECT_FLOAT_EQ, since the colours
// here come out of subtractions and tweens. The checks are non-fatal, so one call can report
// several wrong channels.
void ExpectColor(Color got, Color want) {
  EXPECT_FLOAT_EQ(got.r, want.r);
  EXPECT_FLOAT_EQ(got.g, want.g);
  EXPECT_FLOAT_EQ(got.b, want.b);
  EXPECT_FLOAT_EQ(got.a, want.a);
}

GameObject* PetsChild(GameObject* parent, const char* name) {
  GameObject* child = GameObject::Create(name);
  child->transform()->SetParent(parent->transform());
  return child;
}

// Gives each test a logged-in user without pets and no den hooks. The hooks, tweens and room
// records are global, so whatever a test changes there has to be undone in TearDown.
class SharedUtilsPetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Me::Clear();
    user_ = std::make_shared<UserInfo>("me");
    Me::SetUser(user_);
  }
  void TearDown() override {
    // Several tests install hooks that capture their local variables by reference. Those locals
    // are gone by now, so a hook left in place would dangle in the next test.
    SharedUtils::PetEnv() = {};
    Me::Clear();
    Engine::TweenLibrary::KillAll();
    RoomManager::currentLevelID.reset();
    RoomManager::Teleports().clear();
    RoomManager::LevelLoads().clear();
  }
  // The values are captured by copy, so the hooks stay valid after this returns. Calling it again
  // replaces both hooks, which is how a test changes the den's state halfway.
  void SetDen(int32_t consumed, int32_t score) {
    SharedUtils::PetEnv().ecoConsumedPower = [consumed] { return consumed; };
    SharedUtils::PetEnv().ecoScore = [score] { return score; };
  }
  // A fill texture with a child widget (the bar's frame), both hidden children included.
  Engine::UITexture* MakeBar(GameObject** frameObject) {
    auto* fill = GameObject::Create("fill")->AddComponent<Engine::UITexture>();
    // No test that keeps this starting value expects 0.3 at the end, so a matching fill amount
    // proves that the call wrote it.
    fill->fillAmount = 0.3f;
    *frameObject = PetsChild(fill->gameObject(), "frame");
    (*frameObject)->SetActive(false);
    (*frameObject)->AddComponent<Engine::UISprite>();
    return fill;
  }
  // The same object is handed to Me, so pets or an account type set through this pointer are what
  // SharedUtils sees.
  std::shared_ptr<UserInfo> user_;
  TestSupport::NetHarness net_;
};

TEST_F(SharedUtilsPetsTest, ColourScaleComparesTheSinglePrecisionRatioInDouble) {
  struct Case {
    float ratio;
    Color color;
  } cases[] = {
      {0.0f, kGreen}, {0.64f, kGreen}, {65.0f / 100.0f, kGreen}, {0.651f, kYellow}, {0.99f, kYellow},
      {1.0f, kRed},   {7.0f, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratio);
    ExpectColor(SharedUtils::GetSliderColorForEcoConsumption(c.ratio), c.color);
  }
}

// A score of zero needs its own handling, because the ratio can't be divided out: 0 of 0 gives an
// empty green bar, while 5 of 0 gives a full red one. The label still prints both raw numbers.
TEST_F(SharedUtilsPetsTest, EcoBarShowsConsumptionOverScoreInTheScalesColour) {
  struct Case {
    const char* what;
    int32_t consumed, score;
    const char* label;
    float fill;
    Color color;
  } cases[] = {
      {"empty den", 0, 0, "0/0", 0.0f, kGreen},
      {"65 of 100 reads 0.6499999761581421", 65, 100, "65/100", 0.65f, kGreen},
      {"80 of 100", 80, 100, "80/100", 0.8f, kYellow},
      {"equal", 100, 100, "100/100", 1.0f, kRed},
      {"consumption without score", 5, 0, "5/0", 1.0f, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetDen(c.consumed, c.score);
    GameObject* frame = nullptr;
    Engine::UITexture* fill = MakeBar(&frame);
    auto* label = GameObject::Create("label")->AddComponent<Engine::UILabel>();
    SharedUtils::SetEcoPowerRemainingSlider(fill, label, false);
    net_.t().Frames(2);
    EXPECT_EQ(label->text, c.label);
    // The label is a darker shade of the bar: 0.2 less in each colour channel, with alpha kept at
    // 1. The expected value isn't clamped, so green becomes (-0.2, 0.8, -0.2, 1).
    ExpectColor(label->color, Color(c.color.r - 0.2f, c.color.g - 0.2f, c.color.b - 0.2f, 1.0f));
    EXPECT_FLOAT_EQ(fill->fillAmount, c.fill);
    ExpectColor(fill->color, c.color);
    // The frame is an inactive child, so this fails if the recolouring walks active widgets only.
    ExpectColor(frame->GetComponent<Engine::UISprite>()->color, c.color);
  }
}

// Both consumptions, 10 and 20 of 100, fall in the green range, so the second call has a new fill
// amount but no new colour.
TEST_F(SharedUtilsPetsTest, EcoBarRecoloursOnlyWhenTheColourChanges) {
  SetDen(10, 100);
  GameObject* frame = nullptr;
  Engine::UITexture* fill = MakeBar(&frame);
  SharedUtils::SetEcoPowerRemainingSlider(fill, nullptr, false);
  net_.t().Frames(2);
  auto* sprite = frame->GetComponent<Engine::UISprite>();
  ExpectColor(sprite->color, kGreen);
  // Grey serves as a marker: a second recolouring would overwrite it with green. The fill amount
  // reaching 0.2 shows that the second call did run.
  sprite->color = Color(0.5f, 0.5f, 0.5f, 1.0f);
  SetDen(20, 100);
  SharedUtils::SetEcoPowerRemainingSlider(fill, nullptr, false);
  net_.t().Frames(2);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.2f);
  ExpectColor(sprite->color, Color(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST_F(SharedUtilsPetsTest, EcoBarAnimatesOverHalfASecondWithInOutCubicEasing) {
  SetDen(100, 100);
  GameObject* frame = nullptr;
  Engine::UITexture* fill = MakeBar(&frame);
  // Starting from 0 with a target of 1 makes the fill amount equal to the eased progress, so it
  // can be compared with the curve directly.
  fill->fillAmount = 0.0f;
  SharedUtils::SetEcoPowerRemainingSlider(fill, nullptr, true);
  // In-out cubic at a quarter of the time: 4 * 0.25^3 = 0.0625.
  Engine::TweenLibrary::Step(0.125f, 0.125f);
  EXPECT_NEAR(fill->fillAmount, 0.0625f, 1e-5f);
  // The colour runs on the same curve from white to red: green and blue have dropped by 0.0625,
  // from 1 to 0.9375, while red stays at 1.
  ExpectColor(fill->color, Color(1.0f, 0.9375f, 0.9375f, 1.0f));
  // 0.125 + 0.375 reaches the full half second, where both tweens must land exactly on their
  // targets.
  Engine::TweenLibrary::Step(0.375f, 0.375f);
  EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
  ExpectColor(fill->color, kRed);
}

TEST_F(SharedUtilsPetsTest, EcoSliderRecoloursItsForegroundAndNothingRunsWithoutADen) {
  auto* slider = GameObject::Create("slider")->AddComponent<Engine::UISlider>();
  auto* foreground = PetsChild(slider->gameObject(), "fg")->AddComponent<Engine::UISprite>();
  auto* glow = PetsChild(foreground->gameObject(), "glow")->AddComponent<Engine::UISprite>();
  slider->foregroundWidget = foreground;
  auto* label = GameObject::Create("label")->AddComponent<Engine::UILabel>();
  label->text = "unchanged";
  // No den hooks are set yet, so the call has to return without touching the label or the slider.
  SharedUtils::SetEcoPowerRemainingSlider(slider, label, false);
  net_.t().Frames(2);
  EXPECT_EQ(label->text, "unchanged");
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);

  // 70 of 100 lies between the limits 0.65 and 1, hence yellow. The colour must reach the slider's
  // foreground widget and also the glow nested below it.
  SetDen(70, 100);
  SharedUtils::SetEcoPowerRemainingSlider(slider, label, false);
  net_.t().Frames(2);
  EXPECT_EQ(label->text, "70/100");
  EXPECT_FLOAT_EQ(slider->value(), 0.7f);
  ExpectColor(foreground->color, kYellow);
  ExpectColor(glow->color, kYellow);
}

TEST_F(SharedUtilsPetsTest, PetsAwayOnExpeditionsAreNotAvailable) {
  std::vector<std::shared_ptr<PetInfo>> away;
  std::vector<int32_t> popups;
  // Captured by reference, so assigning to away later in the test changes what the hook reports
  // without installing it again.
  SharedUtils::PetEnv().petsOnExpeditions = [&away] { return away; };
  SharedUtils::PetEnv().showPetOnExpeditionPopup = [&popups](const std::shared_ptr<PetInfo>& pet) {
    popups.push_back(pet->invId);
  };
  auto first = LevelledPet(31, 4, true);
  auto second = LevelledPet(32, 6);
  user_->AddPet(second);
  user_->AddPet(first);
  away = {first};
  // Two pets owned minus one away leaves one, and a single free pet is enough to keep the warning
  // quiet.
  EXPECT_EQ(SharedUtils::GetAvailablePetCount(), 1);
  SharedUtils::CheckAndShowNoPetWarning();
  EXPECT_TRUE(popups.empty());

  // The pet's field and the hook's list are changed together so that both sources agree that no
  // pet is free. The warning then pops up once, for the pet at the head of the away list, and not
  // once per pet.
  second->expeditionDefID = "812";
  away = {second, first};
  EXPECT_EQ(SharedUtils::GetAvailablePetCount(), 0);
  SharedUtils::CheckAndShowNoPetWarning();
  EXPECT_EQ(popups, std::vector<int32_t>{32});
}

TEST_F(SharedUtilsPetsTest, LevelShowsAsTextUpTo20AndAsTheSmallTierBadgeFrom21) {
  GameObject* level = GameObject::Create("level");
  auto* label = PetsChild(level, "text")->AddComponent<Engine::UILabel>();
  label->height = 30;
  label->depth = 7;
  // A ratio tied to the height is set here so the test can see it switched to Free when the badge
  // takes over.
  label->keepAspectRatio = Engine::AspectRatioSource::BasedOnHeight;

  SharedUtils::SetPetLevelUI(LevelledPet(1, 20), level);
  EXPECT_TRUE(level->activeSelf());
  EXPECT_TRUE(label->enabled());
  EXPECT_EQ(label->text, "20");
  EXPECT_EQ(label->GetComponent<UI_PetTierBadge>(), nullptr);

  auto tierPet = LevelledPet(2, 21);
  SharedUtils::SetPetLevelUI(tierPet, level);
  // The repeated call checks that the texture and badge added the first time are reused rather
  // than added again.
  SharedUtils::SetPetLevelUI(tierPet, level);
  EXPECT_FALSE(label->enabled());
  EXPECT_EQ(label->keepAspectRatio, Engine::AspectRatioSource::Free);
  // The badge's texture sits on the label's own object and takes over its height and depth. Its
  // width is twice the height: 30 gives 60.
  auto* texture = label->GetComponent<Engine::UITexture>();
  ASSERT_NE(texture, nullptr);
  EXPECT_TRUE(texture->enabled());
  EXPECT_EQ(texture->height, 30);
  EXPECT_EQ(texture->width, 60);
  EXPECT_EQ(texture->depth, 7);
  const auto badges = label->gameObject()->GetComponents<UI_PetTierBadge>();
  ASSERT_EQ(badges.size(), 1u) << "shown twice, one badge";
  EXPECT_EQ(badges[0]->texture.get(), texture);
  EXPECT_TRUE(badges[0]->smallForm);
  EXPECT_FALSE(badges[0]->pixelPerfect);
  EXPECT_FALSE(badges[0]->effects());
  EXPECT_EQ(badges[0]->pet(), tierPet);

  // Going back to a low level disables the texture instead of removing it, and the label is
  // enabled again with the new text.
  SharedUtils::SetPetLevelUI(LevelledPet(3, 5), level);
  EXPECT_TRUE(label->enabled());
  EXPECT_FALSE(texture->enabled());
  EXPECT_EQ(label->text, "5");

  SharedUtils::SetPetLevelUI(LevelledPet(4, 0), level);
  EXPECT_FALSE(level->activeSelf());
  // Shown again by hand, because level 0 has just hidden it and the null pet must be seen to hide
  // it by itself.
  level->SetActive(true);
  SharedUtils::SetPetLevelUI(nullptr, level);
  EXPECT_FALSE(level->activeSelf());
}

TEST_F(SharedUtilsPetsTest, EnergyShowsForAPresentPetWhenForced) {
  GameObject* energy = GameObject::Create("energy");
  auto* label = PetsChild(energy, "value")->AddComponent<Engine::UILabel>();
  auto rested = LevelledPet(1, 3);
  // The fraction is cut off, not rounded: 57.9 must read 57, where rounding would give 58.
  rested->stats.energy = 57.9;
  struct Case {
    const char* what;
    std::shared_ptr<PetInfo> pet;
    bool force;
    bool shown;
  } cases[] = {
      {"forced", rested, true, true},
      {"no pet-care window open", rested, false, false},
      {"away, even forced", LevelledPet(2, 3, true), true, false},
      {"level 0", LevelledPet(3, 0), true, false},
      {"no pet", nullptr, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case in the opposite state, so the call has to change it. The text is cleared as
    // well, which proves that the hidden cases never write to the label.
    energy->SetActive(!c.shown);
    label->text.clear();
    SharedUtils::SetPetEnergyUI(c.pet.get(), energy, c.force);
    EXPECT_EQ(energy->activeSelf(), c.shown);
    EXPECT_EQ(label->text, c.shown ? "57" : "");
  }
  // An object without a label below it is hidden and logged once, even though the pet itself
  // qualifies and the display is forced.
  GameObject* bare = GameObject::Create("bare");
  SharedUtils::SetPetEnergyUI(rested.get(), bare, true);
  EXPECT_FALSE(bare->activeSelf());
  EXPECT_EQ(net_.t().log().Count("cannot find label on Pet Level UI Object"), 1u);
}

TEST_F(SharedUtilsPetsTest, HighlightWindowsOpenTheEcoStoreAndTravelToTheExpeditionLevels) {
  GameObject* caller = GameObject::Create("eco window");
  auto* behaviour = caller->AddComponent<Engine::UISprite>();
  std::vector<std::pair<GameObject*, std::string>> stores;
  SharedUtils::PetEnv().openStore2D = [&stores](GameObject* o, const std::string& id) { stores.emplace_back(o, id); };
  SharedUtils::ShowEcoGeneratorInfo(behaviour);
  const std::string item = UI_Window_ItemHighlight::last.defToHighlight;
  // Either id is accepted, so the test doesn't depend on which of the two items the window picks.
  EXPECT_TRUE(item == "62240" || item == "62237") << item;
  // Fatal on purpose: the next line calls the action, which must not happen if it is empty.
  ASSERT_TRUE(UI_Window_ItemHighlight::last.buttonAction);
  UI_Window_ItemHighlight::last.buttonAction();
  ASSERT_EQ(stores.size(), 1u);
  EXPECT_EQ(stores[0].first, caller);
  EXPECT_EQ(stores[0].second, "62418");

  SharedUtils::ShowLearnAboutExpeditions();
  EXPECT_EQ(UI_Window_ItemHighlight::last.defToHighlight, "");
  EXPECT_EQ(UI_Window_ItemHighlight::last.imageDefId, "58853");
  // Pressed first with no current level, which records the teleport, then again with the level set
  // to 1438, which must add nothing. One entry in the list covers both presses.
  UI_Window_ItemHighlight::last.buttonAction();
  RoomManager::currentLevelID = "1438";
  UI_Window_ItemHighlight::last.buttonAction();
  EXPECT_EQ(RoomManager::Teleports(), std::vector<std::string>{"1438 1"}) << "no teleport when already there";

  EXPECT_EQ(SharedUtils::GetGlobalVarIDByFact("45318"), "64216");
  EXPECT_EQ(SharedUtils::GetGlobalVarIDByFact("45319"), "");
}

// The charts the expedition texts, pet icons and adoption tokens read.
class SharedUtilsPetChartsTest : public SharedUtilsPetsTest {
 protected:
  // The base SetUp runs first so the user exists. Each chart is registered through SetInstance
  // before its definitions are cached, because the static SharedUtils functions are given no chart
  // by the tests.
  void SetUp() override {
    SharedUtilsPetsTest::SetUp();
    auto* charts = GameObject::Create("Charts");
    texts_ = charts->AddComponent<LocalizationChartData>();
    texts_->SetInstance();
    for (const auto& [id, text] : std::vector<std::pair<const char*, const char*>>{
             {"64242", "Find the clues of the {0}."}, {"64246", "They hide in {0}."}, {"58854", "Go to {0}"},
             {"L1449", "the Sunken Ruins"}, {"F45318", "Golden Egg"}}) {
      auto def = std::make_shared<LocalizationDef>();
      def->defID = id;
      def->localizedString = text;
      texts_->CacheDef(def);
    }
    auto* levels = charts->AddComponent<LevelChartData>();
    levels->SetInstance();
    auto ruins = std::make_shared<LevelDef>();
    ruins->defID = "1449";
    ruins->localizedNameID = "L1449";
    levels->CacheDef(ruins);
    auto* facts = charts->AddComponent<FactsChartData>();
    facts->SetInstance();
    auto egg = std::make_shared<FactsDef>();
    egg->defID = "45318";
    egg->localizedNameID = "F45318";
    // Two images are listed so the clue window test can tell that the first one is used.
    egg->imageBundleIDs = {"Images/Egg", "Images/EggBack"};
    facts->CacheDef(egg);
  }
  LocalizationChartData* texts_ = nullptr;
};

TEST_F(SharedUtilsPetChartsTest, RelicClueWindowNamesTheRelicAndTheRuins) {
  // This function takes the id of the relic's name text, F45318, while the window below takes the
  // fact id, 45318, and gets from the fact to its name. The name fills {0} in text 64242, the name
  // of level 1449 fills {0} in 64246, and a line break joins the two.
  EXPECT_EQ(SharedUtils::GetExpeditionHowToFindCluesMessage("F45318"),
            "Find the clues of the Golden Egg.\nThey hide in the Sunken Ruins.");
  SharedUtils::ShowExpeditionClueInfoWindow("45318");
  // A reference to the shared record of the last window, so it must be read before another window
  // is opened.
  const UI_Window_ItemHighlight::Overrides& shown = UI_Window_ItemHighlight::last;
  EXPECT_EQ(shown.defToHighlight, "");
  EXPECT_EQ(shown.message, "Find the clues of the Golden Egg.\nThey hide in the Sunken Ruins.");
  EXPECT_EQ(shown.imageDefId, "Images/Egg");
  EXPECT_EQ(shown.buttonText, "Go to the Sunken Ruins");
  EXPECT_EQ(shown.titleText, "Golden Egg");
  ASSERT_TRUE(shown.buttonAction);
  shown.buttonAction();
  EXPECT_EQ(RoomManager::Teleports(), std::vector<std::string>{"1449 0"});
}

TEST_F(SharedUtilsPetChartsTest, PetTypeIconAndAdoptionTokens) {
  auto* images = GameObject::Create("Images")->AddComponent<ImageChartData>();
  images->SetInstance();
  for (const char* id : {"29565", "77001"}) {
    auto image = std::make_shared<ImageDef>();
    image->defID = id;
    images->CacheDef(image);
  }
  auto* pets = GameObject::Create("Pets")->AddComponent<PetChartData>();
  pets->SetInstance();
  auto bunny = std::make_shared<AvatarDef>();
  bunny->defID = "3001";
  bunny->iconDefID = "77001";
  pets->CacheDef(bunny);
  // Turns a null result into "none" so that the empty case can be compared like the others.
  const auto icon = [](std::vector<std::string> ids, bool all) {
    const auto def = SharedUtils::GetPetTypeIconDef(ids, all);
    return def ? def->defID : std::string("none");
  };
  // With the flag set, the general icon 29565 wins although 3001 has an icon of its own. Without
  // it, the icon comes from the pet chart: 3001 leads to 77001, and 3002, which has no entry,
  // doesn't disturb that.
  EXPECT_EQ(icon({"3001"}, true), "29565");
  EXPECT_EQ(icon({"3001", "3002"}, false), "77001");
  EXPECT_EQ(icon({}, false), "none");

  auto* lists = GameObject::Create("Lists")->AddComponent<ListChartData>();
  lists->SetInstance();
  auto tokens = std::make_shared<ListDef>();
  tokens->defID = "70162";
  // 5999 gets no den item below, so it has to be skipped. 5102 stands before 5101, the reverse of
  // the order in which the items are cached, so the result shows which order is followed.
  tokens->refs = {"5102", "5999", "5101"};
  lists->CacheDef(tokens);
  auto* denItems = GameObject::Create("DenItems")->AddComponent<DenAccessoryChartData>();
  denItems->SetInstance();
  for (const char* id : {"5101", "5102"}) {
    auto token = std::make_shared<DenAccessoryDef>();
    token->defID = id;
    denItems->CacheDef(token);
  }
  std::vector<std::string> found;
  for (const auto& def : SharedUtils::GetPetAdoptionTokenList()) found.push_back(def->defID);
  EXPECT_EQ(found, (std::vector<std::string>{"5102", "5101"})) << "list order, unknown ids left out";
}

// Covers the default account, a premium member and no user at all. The last case must answer false
// rather than fail on the missing user.
TEST_F(SharedUtilsPetChartsTest, NurturingIsForMembers) {
  EXPECT_FALSE(SharedUtils::CanNurture());
  user_->accountType = AccountType::PremiumMember;
  EXPECT_TRUE(SharedUtils::CanNurture());
  Me::Clear();
  EXPECT_FALSE(SharedUtils::CanNurture());
}

}  // namespace
