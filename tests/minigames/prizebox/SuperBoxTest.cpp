// The prize-box portal's countdown and count-up on a fixed world clock, the room interface's
// member offer and its claim request, the showcase's exit question, a tapped prize and the
// colour rules of the prizes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/ColorChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/HighlightChartData.h"
#include "data/charts/IAPBoxChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/catalogue/OfferDefs.h"
#include "data/catalogue/PotionDef.h"
#include "data/defs/CalendarDef.h"
#include "data/defs/ColorDef.h"
#include "data/defs/DenDefs.h"
#include "data/defs/GlobalDef.h"
#include "data/defs/LocalizationDef.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "minigames/prizebox/SuperBoxGameManager.h"
#include "minigames/prizebox/SuperBoxItem.h"
#include "minigames/prizebox/SuperBoxPortal.h"
#include "minigames/prizebox/SuperBoxUIManager.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "ui/framework/WindowTestHost.h"
#include "util/DateTime.h"
#include "util/core/CoreDateUtils.h"
#include "world/Touchable.h"

namespace MiniGames::SuperBox {
namespace {

// Every calendar in these tests is set as an offset from this instant, so the expected clock texts
// come out exact to the second.
const DateTime kSuperBoxNow(2026, 3, 10, 12, 0, 0);
// The starting colour of each channel in the test material. A channel that still equals it after a
// recolour call was left alone.
const Engine::Color kSuperBoxBlack{0, 0, 0, 1};

// A material whose shader has the three colour channels, opaque black at first.
Engine::Material* SuperBoxItemMaterial() {
  auto* shader = Engine::Asset::Make<Engine::Shader>("SuperBoxItemShader");
  for (const char* p : {"_RedColor", "_GreenColor", "_BlueColor"})
    shader->AddProperty({p, Engine::ShaderPropertyType::Color, {0, 0, 0, 1}, ""});
  return Engine::Asset::Make<Engine::Material>(shader);
}

// The fixture fills the shared charts, fixes the world clock and records network requests and
// promotion popups. Tests add boxes and build a portal, then read its labels and the recorded
// lists. The charts stay registered as instances throughout a test, so loops over cases clear what
// an earlier case would leave behind.
class SuperBoxTest : public uitest::WindowTest {
 protected:
  void SetUp() override {
    AddPopupTemplate("UI_Popup_YesNo", {"btn_yes", "btn_no"});
    StartCore();
    net_.Start();
    // The clock returns a constant, so running frames never moves a countdown: 5.5 hours ahead
    // still reads 05:30:00 after several frames.
    CoreDateUtils::SetWorldClock([] { return kSuperBoxNow; });
    UserInfo::Me::SetUser(UserInfo::Create("ann", UserNameStatus::Moderated, 7));
    boxes_ = Engine::GameObject::Create("boxes")->AddComponent<IAPBoxChartData>();
    boxes_->SetInstance();
    calendars_ = Engine::GameObject::Create("calendars")->AddComponent<CalendarChartData>();
    calendars_->SetInstance();
    highlights_ = Engine::GameObject::Create("highlights")->AddComponent<HighlightChartData>();
    highlights_->SetInstance();
    globals_ = Engine::GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals_->SetInstance();
    texts_ = Engine::GameObject::Create("texts")->AddComponent<LocalizationChartData>();
    texts_->SetInstance();
    // The count-up nests two texts: the remaining time is formatted first, for example as "2
    // days", and then put into {0} here to give "Opens in 2 days".
    Text("79974", "Opens in {0}");
    Text("18169", "Leave the showcase?");
    Text("2696", "Leave");
    Text("26672", "Yes");
    Text("2561", "No");
    auto highlight = std::make_shared<HighlightDef>();
    // The id that Box refers to by default, so a box has a highlight unless a test passes
    // something else.
    highlight->defID = "900";
    highlights_->CacheDef(highlight);
    // Instead of opening a window, the hook notes the highlight's id and the mode, for example
    // "900 popup". It captures this fixture, so it must not outlive the test.
    HighlightChartData::Env().openItemHighlightWindow = [this](std::shared_ptr<HighlightDef> def,
                                                               const std::string& mode) {
      promotions_.push_back(def->defID + " " + mode);
    };
  }
  void TearDown() override {
    // The hook is reached through static state and holds a pointer to this fixture, so it is
    // dropped before the fixture is destroyed. The clock and the user are static too and would
    // otherwise carry over into the next test.
    HighlightChartData::Env().openItemHighlightWindow = nullptr;
    CoreDateUtils::SetWorldClock(nullptr);
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
    net_.Stop();
  }
  void Text(const std::string& id, const std::string& text) {
    auto def = std::make_shared<LocalizationDef>();
    def->defID = id;
    def->localizedString = text;
    texts_->CacheDef(def);
  }
  void Global(const std::string& id, int32_t value) {
    auto def = std::make_shared<GlobalDef>();
    def->defID = id;
    def->intValue = value;
    globals_->CacheDef(def);
  }
  // A box whose calendar runs from `start` to `end`, both hours from now.
  std::shared_ptr<IAPBoxDef> Box(const std::string& id, double startHours, double endHours,
                                 const std::string& highlight = "900") {
    // The calendar's id is derived from the box's, so box "77" points at calendar "c77". A
    // negative start hour gives a box that is already open.
    auto calendar = std::make_shared<CalendarDef>();
    calendar->defID = "c" + id;
    calendar->dateType = CalendarDefEDate::RANGE;
    const int64_t now = kSuperBoxNow.Ticks();
    // The hours are multiplied as a double and only then cut to whole ticks. Casting first would
    // turn 5.5 hours into 5 and lose the half hour.
    calendar->SetRange(now + static_cast<int64_t>(startHours * static_cast<double>(TimeSpan::TicksPerHour)),
                       now + static_cast<int64_t>(endHours * static_cast<double>(TimeSpan::TicksPerHour)));
    calendars_->CacheDef(calendar);
    auto box = std::make_shared<IAPBoxDef>();
    box->defID = id;
    box->defName = "Box" + id;
    box->calendarRef = calendar->defID;
    box->highlightRef = highlight;
    box->promoUserVarRef = "-1";
    box->userVarRef = "-1";
    boxes_->CacheDef(box);
    return box;
  }
  SuperBoxPortal* MakePortal() {
    Engine::GameObject* go = Engine::GameObject::Create("Portal");
    // The object stays inactive while its fields are filled in, so whatever activation sets off
    // finds the gate, the label and the colours already in place.
    go->SetActive(false);
    auto* portal = go->AddComponent<SuperBoxPortal>();
    portal->groupGate = Engine::GameObject::Create("Gate");
    portal->groupCountdown = Engine::GameObject::Create("Countdown");
    portal->textCountdown = Engine::GameObject::Create("Text")->AddComponent<Engine::UILabel>();
    portal->tweenUpDown = Engine::GameObject::Create("Sign")->transform();
    // The two timer colours differ so that a test can tell which one was chosen: white with 54
    // hours left, orange with 20.
    portal->colorTimer = {1, 1, 1, 1};
    portal->colorTimerAlmostOver = {1, 0.5f, 0, 1};
    go->SetActive(true);
    // The portal's own steps are called by hand, with one frame between them, so the label and the
    // gate are up to date when the caller gets the portal.
    portal->MAwake();
    t.Frames(1);
    portal->MUpdate();
    return portal;
  }

  uitest::RecordingNetwork net_;
  IAPBoxChartData* boxes_ = nullptr;
  CalendarChartData* calendars_ = nullptr;
  HighlightChartData* highlights_ = nullptr;
  GlobalChartData* globals_ = nullptr;
  LocalizationChartData* texts_ = nullptr;
  std::vector<std::string> promotions_;
  // Raised before each use, so looped cases get ids 1, 2, 3. Only the boxes are cleared between
  // cases, and a fresh id keeps a new calendar apart from those still cached.
  int boxNumber_ = 0;
};

TEST_F(SuperBoxTest, TheCountUpOfTheNextBoxShowsWithinTheGlobalDaysAndAsAGreenClockUnderADay) {
  // 60 hours is 2.5 days: inside a limit of 3 days (72 hours), so shown as "2 days" with the half
  // dropped, but outside a limit of 2 days (48 hours), so left empty. 5.5 hours is under a day and
  // switches to the green clock.
  struct Case {
    double startHours;
    int32_t days;
    bool shown;
    const char* text;
    Engine::Color colour;
  } cases[] = {{60, 3, true, "Opens in 2 days", {1, 1, 1, 1}},
               {60, 2, false, "", {1, 1, 1, 1}},
               {5.5, 1, true, "Opens in 05:30:00", {0, 1, 0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startHours);
    Text("20340", "{0} days");
    // Removes the previous case's day limit before the new one is stored under the same id.
    globals_->ClearParsedDefs();
    Global("81149", c.days);
    Box(std::to_string(++boxNumber_), c.startHours, c.startHours + 48);
    SuperBoxPortal* portal = MakePortal();
    EXPECT_TRUE(portal->shutDown());
    // The next box is found in all the cases, including the one whose text stays empty: the day
    // limit governs only what is displayed.
    ASSERT_NE(portal->upcomingBox(), nullptr);
    EXPECT_FALSE(portal->groupGate->activeSelf());
    EXPECT_EQ(portal->textCountdown->text, c.text);
    if (c.shown) {
      EXPECT_EQ(portal->textCountdown->color, c.colour);
    }
    // Without this the next portal would also see this case's box and might pick it instead of its
    // own.
    boxes_->ClearParsedDefs();
    Engine::Object::DestroyImmediate(portal->gameObject());
  }
}

TEST_F(SuperBoxTest, TheCountdownOfTheOpenBoxIsAClockUnderADayAndNeedsAHighlight) {
  // The first and last cases both have 20 hours left and differ only in the highlight, so the
  // missing highlight alone accounts for the empty text, the white colour and the absent popup. 54
  // hours is 2.25 days and reads "2 days".
  struct Case {
    double endHours;
    const char* highlight;
    const char* text;
    Engine::Color colour;
    size_t promotions;
  } cases[] = {{20, "900", "20:00:00", {1, 0.5f, 0, 1}, 1},
               {54, "900", "2 days", {1, 1, 1, 1}, 1},
               {20, "-1", "", {1, 1, 1, 1}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.highlight + std::string(" ") + std::to_string(c.endHours));
    Text("21027", "{0} days");
    // The list belongs to the fixture, so it is emptied to make the count below cover this case
    // alone.
    promotions_.clear();
    Box(std::to_string(++boxNumber_), -24, c.endHours, c.highlight);
    SuperBoxPortal* portal = MakePortal();
    EXPECT_FALSE(portal->shutDown());
    EXPECT_TRUE(portal->groupGate->activeSelf());
    EXPECT_EQ(portal->textCountdown->text, c.text);
    EXPECT_EQ(portal->textCountdown->color, c.colour);
    // Further frames run before an exact count, so a portal that asked for its popup again on a
    // later frame would fail here.
    t.Frames(2);
    EXPECT_EQ(promotions_.size(), c.promotions);
    if (c.promotions) {
      EXPECT_EQ(promotions_[0], "900 popup");
    }
    boxes_->ClearParsedDefs();
    // Destroyed at once, so that this portal cannot update or ask for a popup during the next
    // case's frames.
    Engine::Object::DestroyImmediate(portal->gameObject());
  }
}

TEST_F(SuperBoxTest, TheMemberOfferNeverStaysAndItsClaimSendsTheFirstBoxWithoutAwaitingAReply) {
  const auto box = Box("77", -24, 48);
  Engine::GameObject* root = Engine::GameObject::Create("UI");
  // The offer and its claim button are put under the root while it is inactive, so the interface
  // has its whole hierarchy when it is switched on.
  root->SetActive(false);
  auto* ui = root->AddComponent<SuperBoxUIManager>();
  Engine::GameObject* offer = Engine::GameObject::Create("MemberOffer");
  offer->transform()->SetParent(root->transform(), false);
  ui->groupMemberOffer = offer;
  Engine::GameObject* claim = Engine::GameObject::Create("btn_ClaimMemberOffer");
  claim->transform()->SetParent(offer->transform(), false);
  claim->AddComponent<Engine::UIButton>();
  root->SetActive(true);
  ui->Setup(nullptr, box, nullptr);
  // Gives the shrinking animation time to finish. A default Vector3 is all zeros, so the check
  // below demands a scale of exactly zero.
  t.Frames(20);
  EXPECT_EQ(offer->transform()->localScale(), Engine::Vector3{}) << "shrunk away";
  // The shrunken offer is brought back to full size before the click. What is checked afterwards
  // is the active flag, which is separate from the scale.
  offer->transform()->SetLocalScale(Engine::Vector3::one());
  claim->GetComponent<Engine::UIButton>()->Click();
  // No frame runs and no reply is supplied between the click and this check, so the offer has to
  // close without waiting for the server.
  EXPECT_FALSE(offer->activeSelf());
  // Stops the test here if nothing was sent, because back() on an empty vector is undefined.
  ASSERT_FALSE(net_.real->requests.empty());
  EXPECT_EQ(net_.real->requests.back().command, "ysbc");
  EXPECT_EQ(net_.real->requests.back().parameters, (std::vector<std::string>{"77"}));
}

TEST_F(SuperBoxTest, TheExitAsksAndOnlyYesLeaves) {
  // The order matters: requests are not cleared between cases, so a leave sent by "yes" would
  // still be counted if "no" came after it.
  struct Case {
    const char* button;
    size_t leaves;
  } cases[] = {{"btn_no", 0}, {"btn_yes", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Engine::GameObject* go = Engine::GameObject::Create("Showcase");
    auto* game = go->AddComponent<SuperBoxGameManager>();
    game->ExitGame();
    // The question needs a few frames to appear before its texts can be read and its button
    // pressed.
    t.Frames(4);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->_message->text, "Leave the showcase?");
    EXPECT_EQ(Shown()->_title->text, "Leave");
    Press(c.button);
    size_t leaves = 0;
    // Adds 1 for each leave command in the whole list, so other requests sent along the way do not
    // disturb the count.
    for (const SentRequest& r : net_.real->requests) leaves += r.command == "rjp";
    EXPECT_EQ(leaves, c.leaves);
    Engine::Object::DestroyImmediate(go);
  }
}

TEST_F(SuperBoxTest, ATappedPrizeIsLoggedWithItsName) {
  Engine::GameObject* go = Engine::GameObject::Create("Showcase");
  auto* game = go->AddComponent<SuperBoxGameManager>();
  Engine::GameObject* holder = Engine::GameObject::Create("Lamp");
  auto* item = holder->AddComponent<SuperBoxItem>();
  PrizeObject prize;
  prize.prizeName = "Lamp";
  item->Setup(game, prize, 0);
  // The holder was created bare, so both the touchable and the child named "Touch" must have been
  // made by the item itself.
  ASSERT_NE(item->touchable.get(), nullptr);
  Engine::Transform* touch = holder->transform()->Find("Touch");
  ASSERT_NE(touch, nullptr);
  // The tap event is raised directly, with the touchable as its argument, so no camera or input is
  // needed. The item should then log once and become the manager's current item.
  item->touchable->onTouchTap.Invoke(item->touchable.get());
  EXPECT_EQ(t.log().Count("ITEM TAPPED! Lamp"), 1u);
  EXPECT_EQ(game->currentItem(), item);
}

TEST_F(SuperBoxTest, PrizesTakeTheirColourSetPaddedWithWhiteUnlessTheyKeepTheirColours) {
  // Variant 1 is valid and recolours, unless the prize carries the upgrade 101193. Variant 5 lies
  // beyond the two colour sets defined below and must change nothing.
  struct Case {
    const char* upgrade;
    int32_t variant;
    bool recoloured;
  } cases[] = {{"", 1, true}, {"101193", 1, false}, {"", 5, false}};
  auto* colours = Engine::GameObject::Create("colours")->AddComponent<ColorChartData>();
  colours->SetInstance();
  for (const auto& [id, text] : {std::pair{"31", "FF0000"}, std::pair{"32", "00FF00"}, std::pair{"33", "0000FF"}}) {
    auto colour = std::make_shared<ColorDef>();
    colour->defID = id;
    colour->_primaryColorString = text;
    colours->CacheDef(colour);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.upgrade) + " " + std::to_string(c.variant));
    auto den = std::make_shared<DenAccessoryDef>();
    den->defID = "1200";
    den->defName = "Floor_Rug";
    // Sets are counted from zero, so variant 1 is {"32", "33"}: red channel 00FF00, green channel
    // 0000FF. The set has no third colour, so the blue channel is filled with white.
    den->colorDefIDs = {{"31"}, {"32", "33"}};
    // An empty string has the terminator as its first character, so that case inserts no upgrade.
    if (*c.upgrade) den->defaultItemUpgrades.insert(c.upgrade);
    Engine::GameObject* holder = Engine::GameObject::Create("Rug");
    auto* item = holder->AddComponent<SuperBoxItem>();
    Engine::GameObject* model = Engine::GameObject::Create("Model");
    model->transform()->SetParent(holder->transform(), false);
    auto* renderer = model->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(SuperBoxItemMaterial());
    PrizeObject prize;
    prize.prizeName = "Rug";
    prize.baseDef = den;
    item->Setup(nullptr, prize, 0);
    item->modelObject = model;
    item->ChangeColor(c.variant);
    // Read from the renderer after the change, so the check holds whether the item edits the
    // material or swaps in another one.
    Engine::Material* material = renderer->sharedMaterial();
    if (c.recoloured) {
      EXPECT_EQ(material->GetColor("_RedColor"), (Engine::Color{0, 1, 0, 1}));
      EXPECT_EQ(material->GetColor("_GreenColor"), (Engine::Color{0, 0, 1, 1}));
      EXPECT_EQ(material->GetColor("_BlueColor"), (Engine::Color{1, 1, 1, 1}));
    } else {
      EXPECT_EQ(material->GetColor("_RedColor"), kSuperBoxBlack);
      EXPECT_EQ(material->GetColor("_GreenColor"), kSuperBoxBlack);
    }
    Engine::Object::DestroyImmediate(holder);
  }
}

TEST(SuperBoxPrizes, TokensLeadThenBlueprintsThenTheRestEachUnitListedOnce) {
  // Returns the definition as a BaseDef pointer, which lets accessories and potions go through the
  // same prize helper while keeping their real type.
  auto named = [](std::shared_ptr<BaseDef> def, const std::string& name) {
    def->defName = name;
    return def;
  };
  const auto rug = named(std::make_shared<DenAccessoryDef>(), "Floor_Rug");
  const auto glow = named(std::make_shared<PotionDef>(), "Potion_Glow");
  // Matching is case-sensitive: the lower-case "token" moves to the front, while "Floor_Token_Pet"
  // below stays among the rest at the end.
  const auto token = named(std::make_shared<DenAccessoryDef>(), "Floor_token_Global");
  const auto capital = named(std::make_shared<DenAccessoryDef>(), "Floor_Token_Pet");
  const auto bubbles = named(std::make_shared<PotionDef>(), "Potion_Bubbles");
  auto prize = [](const std::shared_ptr<BaseDef>& def, int32_t quantity) {
    PrizeObject p;
    p.baseDef = def;
    p.prizeName = def->defName;
    p.quantity = quantity;
    return p;
  };
  // Quantities become repeated entries: 2 + 1 + 1 + 1 + 1 + 0 gives six. The rug with quantity 2
  // appears twice and the one with quantity 0 adds nothing.
  const std::vector<PrizeObject> listed = SuperBoxGameManager::ListPrizes(
      {prize(rug, 2), prize(glow, 1), prize(token, 1), prize(capital, 1), prize(bubbles, 1), prize(rug, 0)});
  std::vector<std::string> names;
  for (const PrizeObject& p : listed) names.push_back(p.prizeName);
  EXPECT_EQ(names, (std::vector<std::string>{"Floor_token_Global", "Potion_Bubbles", "Potion_Glow", "Floor_Rug",
                                             "Floor_Rug", "Floor_Token_Pet"}));
  // A prize of quantity 2 counts 2 for each of its two units.
  EXPECT_EQ(SuperBoxGameManager::CountPrizes(listed), 8);
  // Each listed unit keeps the quantity of its prize, so two units of 2 make 4. In the full list
  // above, those 4 and the four single prizes make 8.
  EXPECT_EQ(SuperBoxGameManager::CountPrizes(SuperBoxGameManager::ListPrizes({prize(rug, 2)})), 4);
  // With a quantity of 1 the number of units and the count agree: 1 + 1 = 2.
  EXPECT_EQ(SuperBoxGameManager::CountPrizes(SuperBoxGameManager::ListPrizes({prize(rug, 1), prize(glow, 1)})), 2);
}

}  // namespace
}  // namespace MiniGames::SuperBox
