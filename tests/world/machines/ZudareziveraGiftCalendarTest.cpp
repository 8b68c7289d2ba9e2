// The holiday gift calendar: doors from day markers, the door rules by date and redeemed gifts,
// the bonus door, opening the window from near, opening a gift and redeeming it, and the gift box.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Avatar_Local.h"
#include "core/routines/WaitController.h"
#include "data/catalogue/TimedOfferDefs.h"
#include "data/charts/ColorChartData.h"
#include "data/charts/DailyGiftChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/ListChartData.h"
#include "data/defs/ColorDef.h"
#include "data/defs/GlobalDef.h"
#include "data/defs/ListDef.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/PlayableDirector.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "support/client/NetHarness.h"
#include "ui/microgames/UI_Window_ZudareziveraGiftCalendar.h"
#include "util/DateTime.h"
#include "util/core/CoreDateUtils.h"
#include "world/Touchable.h"
#include "world/levels/LocalAvatarDistanceCheck.h"
#include "world/machines/ZudareziveraGiftCalendar.h"
#include "world/machines/ZudareziveraGiftCalendar_Door.h"
#include "world/machines/ZudareziveraGiftCalendar_Door_Loc.h"
#include "world/machines/ZudareziveraGiftCalendar_Gift.h"

namespace {

using Engine::GameObject;

// Ids of the user variables that hold the redeemed bits. Default and Bonus gifts share the first,
// Member gifts use the second.
constexpr const char* kDefaultVar = "900";
constexpr const char* kMemberVar = "901";

// Attaches a named child that keeps its local pose, so it sits at its parent's origin.
GameObject* CalendarChild(GameObject* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// Gives each test a fixed date, a fresh user with nothing redeemed, and its own gift, list and
// global charts. The date, the user's bits and the globals are the inputs that the door rules are
// tested on.
class GiftCalendarTest : public ::testing::Test {
 protected:
  GiftCalendarTest() : net_(true, 0.1) { OV::Waiters::WaitController::Init(); }

  void SetUp() override {
    // The clock reads now_ at each call, so a test can move the date by assigning it. It also
    // captures this fixture, which is why TearDown removes it.
    CoreDateUtils::SetWorldClock([this] { return now_; });
    UI_Window_ZudareziveraGiftCalendar::CloseWindow();
    UI_Window_ZudareziveraGiftCalendar::opened = 0;
    me_ = UserInfo::Create("Player", UserNameStatus::Unknown, 7);
    // Zero means that no gift has been taken; Redeem sets bits from here.
    me_->SetUserVarLocal(kDefaultVar, 0);
    me_->SetUserVarLocal(kMemberVar, 0);
    UserInfo::Me::SetUser(me_);

    lists_ = GameObject::Create("lists")->AddComponent<ListChartData>();
    lists_->SetInstance();
    gifts_ = GameObject::Create("gifts")->AddComponent<DailyGiftChartData>();
    gifts_->SetInstance();
    globals_ = GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals_->SetInstance();
    // Daily gifts of days 1 to 6 of December: Default "100d", Member "200d", Bonus "300d"; the
    // bonus list also holds a def without a date.
    std::vector<std::string> defaults, members, bonuses{"3999"};
    // Builds three gifts for each day. Day 5 gets 1005, 2005 and 3005. The undated 3999 stands
    // first in the bonus list, so picking a bonus by position instead of by date would return it.
    for (int day = 1; day <= 6; ++day) {
      defaults.push_back(Gift("100" + std::to_string(day), day, kDefaultVar));
      members.push_back(Gift("200" + std::to_string(day), day, kMemberVar));
      // The offset of 10 keeps bonus bits apart from the Default bits in the same variable: for
      // day 5 these are bit 15 and bit 5.
      bonuses.push_back(Gift("300" + std::to_string(day), day, kDefaultVar, 10));
    }
    Gift("3999", 0, kDefaultVar);
    List(ZudareziveraGiftCalendar::kDefaultList, defaults);
    List(ZudareziveraGiftCalendar::kMemberList, members);
    List(ZudareziveraGiftCalendar::kBonusList, bonuses);
  }
  void TearDown() override {
    CoreDateUtils::SetWorldClock({});
    UI_Window_ZudareziveraGiftCalendar::CloseWindow();
    UserInfo::Me::SetUser(nullptr);
    Avatar_Local::SetInstance(nullptr);
  }

  // A gift added on `day` of December 2026 for one day; its redeemed bit is `day` (+ `bitOffset`)
  // of `userVar`.
  std::string Gift(const std::string& id, int day, const char* userVar, int bitOffset = 0) {
    auto def = std::make_shared<DailyGiftDef>();
    def->defID = id;
    // Day 0 leaves both dates unset, which makes the def without a date.
    if (day > 0) {
      def->_dateAdd = DateTime(2026, 12, day).Ticks();
      // The removal date is exactly one day after the adding date, so neighbouring days meet
      // without a gap.
      def->_dateRemove = DateTime(2026, 12, day).Ticks() + PurchasableDef::kTicksPerDay;
    }
    def->userVarRef = userVar;
    def->userVarBit = day + bitOffset;
    gifts_->CacheDef(def);
    return id;
  }
  void List(const std::string& id, std::vector<std::string> refs) {
    auto def = std::make_shared<ListDef>();
    def->defID = id;
    def->refs = std::move(refs);
    lists_->CacheDef(def);
  }
  // Sets the number and the flag together, so one helper serves globals read either way; any value
  // but 0 is true.
  void Global(const std::string& id, int32_t value) {
    auto def = std::make_shared<GlobalDef>();
    def->defID = id;
    def->intValue = value;
    def->boolValue = value != 0;
    globals_->CacheDef(def);
  }
  // Adds the bit to those already set, so calls add up: bits 3 and 4 give 8 + 16 = 24. It changes
  // the local user only and sends no request.
  void Redeem(const char* userVar, int bit) {
    me_->SetUserVarLocal(userVar, me_->GetUserVarLocal(userVar) | (1 << bit));
  }
  void Seconds(float seconds) { net_.t().Frames(static_cast<int>(seconds / 0.1f + 0.5f)); }

  // A calendar with markers "1", "3", "4", "5", "6" and one named "star"; the door template has
  // a panel, the gift template an opening timeline of 1 s.
  ZudareziveraGiftCalendar* MakeCalendar() {
    GameObject* root = GameObject::Create("Calendar");
    root_ = root;
    // Day 2 is left out on purpose of the list, so doors must be found by their day and not by
    // their index.
    for (const char* name : {"1", "3", "4", "5", "6", "star"})
      CalendarChild(root, name)->AddComponent<ZudareziveraGiftCalendar_Door_Loc>();
    GameObject* doorTemplate = GameObject::CreateTemplate("Door");
    auto* door = doorTemplate->AddComponent<ZudareziveraGiftCalendar_Door>();
    door->groupDoorObject = CalendarChild(doorTemplate, "panel");
    GameObject* giftTemplate = GameObject::CreateTemplate("Gift");
    auto* gift = giftTemplate->AddComponent<ZudareziveraGiftCalendar_Gift>();
    auto* director = CalendarChild(giftTemplate, "timeline")->AddComponent<Engine::PlayableDirector>();
    // The timeline must not run until the gift is opened.
    director->playOnAwake = false;
    auto asset = std::make_shared<Engine::TimelineAsset>();
    // The redeem request goes out at 70 % of this length, so 1 s here means 0.7 s.
    asset->fixedDuration = 1;
    director->playableAsset = asset;
    gift->openDirector = director;
    auto* calendar = root->AddComponent<ZudareziveraGiftCalendar>();
    calendar->doorTemplate = door->gameObject();
    calendar->giftTemplate = gift->gameObject();
    // Runs after the markers and both templates are in place, because start-up renames the markers
    // and puts a door on each one that names a day.
    calendar->MStart();
    return calendar;
  }
  // Looks a door up by its day; a day without a marker, such as 2, gives null.
  ZudareziveraGiftCalendar_Door* DoorOfDay(ZudareziveraGiftCalendar* calendar, int day) {
    for (const auto& door : calendar->SpawnedDoors())
      if (door && door->Day() == day) return door.get();
    return nullptr;
  }
  // The def id of the gift a door shows, "" for none.
  std::string Shown(ZudareziveraGiftCalendar_Door* door) {
    // Two cases give an empty id: a door without a gift, and a gift without a def.
    const ZudareziveraGiftCalendar_Gift* gift = door->SpawnedGift();
    return gift && gift->giftInfo.giftDef ? gift->giftInfo.giftDef->defID : "";
  }
  // Collects the parameters of each redeem request sent so far, in order; the tests expect just
  // the gift's id in them.
  std::vector<std::vector<std::string>> Redeems() {
    std::vector<std::vector<std::string>> sent;
    for (const SentRequest& r : net_.Sent())
      if (r.command == "gd") sent.push_back(r.parameters);
    return sent;
  }
  // Puts the local avatar at the calendar's own position. The distance check is updated before the
  // calendar, so that the calendar's update already finds the avatar near.
  void StandNear(ZudareziveraGiftCalendar* calendar) {
    auto* avatar = GameObject::Create("me")->AddComponent<Avatar_Local>();
    avatar->transform()->SetPosition(calendar->transform()->position());
    Avatar_Local::SetInstance(avatar);
    calendar->gameObject()->GetComponent<LocalAvatarDistanceCheck>()->MUpdate();
    calendar->MUpdate();
  }

  TestSupport::NetHarness net_;
  // December 5 at 10:00: day 5 is today, days 1 to 4 are past and day 6 is still to come.
  DateTime now_{2026, 12, 5, 10, 0, 0};
  std::shared_ptr<UserInfo> me_;
  ListChartData* lists_ = nullptr;
  DailyGiftChartData* gifts_ = nullptr;
  GlobalChartData* globals_ = nullptr;
  GameObject* root_ = nullptr;
};

// The markers 1 to 6 get a leading zero, while a name that is no number stays as it is and gets no
// door. The doors keep the order of the markers.
TEST_F(GiftCalendarTest, DoorsStandOnTheDayMarkersRenamedToTwoDigits) {
  ZudareziveraGiftCalendar* calendar = MakeCalendar();
  std::vector<std::string> names;
  for (int i = 0; i < root_->transform()->childCount(); ++i) names.push_back(root_->transform()->GetChild(i)->gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"01", "03", "04", "05", "06", "star"}));
  ASSERT_EQ(calendar->SpawnedDoors().size(), 5u) << "a marker that names no day gets no door";
  std::vector<int> days;
  for (const auto& door : calendar->SpawnedDoors()) days.push_back(door->Day());
  EXPECT_EQ(days, (std::vector<int>{1, 3, 4, 5, 6}));
  EXPECT_EQ(DoorOfDay(calendar, 3)->transform()->parent()->gameObject()->name(), "03");
  // The bonus door is the one before today's, so it moves along with the date.
  EXPECT_EQ(calendar->BonusDoor(), DoorOfDay(calendar, 4)) << "December 5: yesterday's door";
}

// Takes one door through each outcome: missed, partly taken, fully taken, today and future. The
// bits are set before the calendar is made, so the doors see them when they are set up.
TEST_F(GiftCalendarTest, TheDoorRulesFollowTheDateAndTheTakenGifts) {
  Redeem(kDefaultVar, 3);  // day 3's Default gift was taken
  Redeem(kDefaultVar, 4);
  Redeem(kMemberVar, 4);   // day 4: both taken
  ZudareziveraGiftCalendar* calendar = MakeCalendar();
  // The closed column is compared with ShowDoor(), which is true when the door's panel is still
  // there to hide what is behind it.
  struct Case {
    int day;
    bool closed, today;
    std::string shown;
  };
  const Case cases[] = {
      {1, true, false, ""},       // missed: stays shut
      {3, false, false, "2003"},  // taken: open, the Member gift next
      {4, false, false, ""},      // both taken: open and empty
      {5, false, true, "1005"},   // today
      {6, true, false, ""},       // the future
  };
  for (const Case& c : cases) {
    ZudareziveraGiftCalendar_Door* door = DoorOfDay(calendar, c.day);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->ShowDoor(), c.closed) << "day " << c.day;
    EXPECT_EQ(door->IsToday(), c.today) << "day " << c.day;
    EXPECT_EQ(Shown(door), c.shown) << "day " << c.day;
  }
  Seconds(0.2f);
  // The panel object is destroyed, not just hidden, so the reference itself turns false.
  EXPECT_FALSE(DoorOfDay(calendar, 5)->groupDoorObject) << "today's panel goes";
  EXPECT_TRUE(DoorOfDay(calendar, 1)->groupDoorObject);

  // The bonus shows behind yesterday's door once the window opens, with its notice.
  calendar->OpenCalendar();
  // Day 4 was empty because both its gifts were taken; opening the window puts today's bonus,
  // 3005, there.
  EXPECT_EQ(Shown(DoorOfDay(calendar, 4)), "3005");
  EXPECT_EQ(DoorOfDay(calendar, 4)->SpawnedGift()->giftInfo.type, GiftType::Bonus);

  // ShowDoor() reads the clock when it is called, so moving the date is enough without a new
  // calendar. Outside December even the doors with taken gifts count as closed.
  now_ = DateTime(2026, 11, 20, 10, 0, 0);
  for (const auto& door : calendar->SpawnedDoors()) EXPECT_TRUE(door->ShowDoor()) << "November: day " << door->Day();
}

// With a buffer of 3 days and its doors allowed open, day 1 is inside and gives its gift although
// it was missed; day 4 was missed as well, but lies outside and stays shut.
TEST_F(GiftCalendarTest, TheLaunchBufferOpensItsDoorsInDecember) {
  Global(ZudareziveraGiftCalendar::kLaunchDayBuffer, 3);
  Global(ZudareziveraGiftCalendar::kLaunchBufferDoorsOpen, 1);
  ZudareziveraGiftCalendar* calendar = MakeCalendar();
  EXPECT_FALSE(DoorOfDay(calendar, 1)->ShowDoor());
  EXPECT_EQ(Shown(DoorOfDay(calendar, 1)), "1001") << "a missed day within the buffer offers its gift";
  EXPECT_TRUE(DoorOfDay(calendar, 4)->ShowDoor()) << "day 4 is past the buffer";
}

// Three steps guard a redeem: the avatar must be near, the first tap only opens the window, and
// the next tap opens the gift. The request follows at 0.7 s, and the box is removed 2 s after
// that.
TEST_F(GiftCalendarTest, ADoorTapOpensTheWindowFromNearThenOpensAndRedeemsTheGift) {
  ZudareziveraGiftCalendar* calendar = MakeCalendar();
  ZudareziveraGiftCalendar_Door* today = DoorOfDay(calendar, 5);
  Seconds(0.2f);
  ASSERT_NE(today->touchObject(), nullptr) << "the touch box is made a frame after set-up";
  EXPECT_EQ(today->touchObject()->gameObject()->name(), "DOOR TOUCH");

  today->touchObject()->TouchTap();
  EXPECT_FALSE(UI_Window_ZudareziveraGiftCalendar::exists) << "too far away";
  StandNear(calendar);
  // The same tap as before; only the avatar's distance has changed.
  today->touchObject()->TouchTap();
  ASSERT_TRUE(UI_Window_ZudareziveraGiftCalendar::exists);
  EXPECT_EQ(UI_Window_ZudareziveraGiftCalendar::calendar.get(), calendar);
  EXPECT_TRUE(Redeems().empty()) << "the first tap only opens the window";

  // Follows the box so that its removal can be seen at the end without reading a destroyed object.
  const Engine::Ref<ZudareziveraGiftCalendar_Gift> box(today->SpawnedGift());
  today->OnTapped();
  EXPECT_TRUE(calendar->opening());
  // A second tap during the opening must not lead to a second request, which the exact list below
  // would show.
  today->OnTapped();  // ignored while opening
  Seconds(0.5f);
  EXPECT_TRUE(Redeems().empty());
  Seconds(0.3f);
  EXPECT_EQ(Redeems(), (std::vector<std::vector<std::string>>{{"1005"}})) << "at 70 % of the 1-s timeline";
  EXPECT_FALSE(calendar->opening());
  ASSERT_TRUE(box);
  // Now 3 s after the tap, past the 2.7 s at which the box goes.
  Seconds(2.2f);
  EXPECT_FALSE(box) << "the box goes 2 s after the report";
}

TEST_F(GiftCalendarTest, AMemberGiftOpensForANonMemberOnlyWhenTheGlobalAllowsIt) {
  Redeem(kDefaultVar, 5);  // today's Default gift taken: the Member gift shows
  ZudareziveraGiftCalendar* calendar = MakeCalendar();
  ZudareziveraGiftCalendar_Door* today = DoorOfDay(calendar, 5);
  ASSERT_EQ(Shown(today), "2005");
  // Opens the window directly, which skips the distance check and the first tap, so the next tap
  // goes straight to the gift.
  calendar->OpenCalendar();
  today->OnTapped();
  // Longer than the 0.7 s an accepted opening needs, so the empty list means that the tap was
  // refused and not just pending.
  Seconds(1);
  EXPECT_FALSE(calendar->opening());
  EXPECT_TRUE(Redeems().empty());
  // The same door is tapped again without a new set-up, so the permission has to be read at the
  // tap.
  Global(ZudareziveraGiftCalendar::kMemberGiftsForAll, 1);
  today->OnTapped();
  Seconds(1);
  EXPECT_EQ(Redeems(), (std::vector<std::vector<std::string>>{{"2005"}}));
}

// Tests the box on its own, without a calendar or a gift def. The wrapping's green colour also
// tints the sparkles, and the Member group follows the gift's type.
TEST_F(GiftCalendarTest, TheGiftBoxPopsInTakesItsColoursAndOpensOnce) {
  GameObject* go = GameObject::Create("box");
  auto* gift = go->AddComponent<ZudareziveraGiftCalendar_Gift>();
  CalendarChild(go, "sparkle")->AddComponent<Engine::ParticleSystem>();
  gift->groupIsMember = CalendarChild(go, "member");
  auto* director = CalendarChild(go, "timeline")->AddComponent<Engine::PlayableDirector>();
  director->playOnAwake = false;
  auto asset = std::make_shared<Engine::TimelineAsset>();
  asset->fixedDuration = 2;
  director->playableAsset = asset;
  gift->openDirector = director;
  Engine::Material wrapping(Engine::Shader::Find("Standard"));
  wrapping.SetColor("_GreenColor", Engine::Color(0, 1, 0, 1));
  wrapping.SetColor("_RedColor", Engine::Color(1, 0, 0, 1));

  gift->Setup({nullptr, GiftType::Member}, &wrapping);
  EXPECT_TRUE(gift->groupIsMember->activeSelf());
  EXPECT_EQ(go->GetComponentInChildren<Engine::ParticleSystem>()->main().startColor, Engine::Color(0, 1, 0, 1));
  Seconds(0.4f);
  EXPECT_GT(go->transform()->localScale().x, 0.0f);
  // Set up again halfway through the pop-in: the scale must fall back to 0 and the Member group
  // must go off with the new type.
  gift->Setup({nullptr, GiftType::Default}, &wrapping);
  EXPECT_EQ(go->transform()->localScale().x, 0.0f) << "a new set-up restarts the pop-in";
  EXPECT_FALSE(gift->groupIsMember->activeSelf());
  Seconds(0.8f);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);

  int first = 0, second = 0;
  gift->Open([&first] { ++first; });
  gift->Open([&second] { ++second; });
  // 70 % of 2 s is 1.4 s, so the callback must not have run at 1.3 s and must have run at 1.5 s.
  Seconds(1.3f);
  EXPECT_EQ(first, 0);
  Seconds(0.2f);
  EXPECT_EQ(first, 1) << "at 70 % of the 2-s timeline";
  EXPECT_EQ(second, 0) << "the second opening was ignored";
}

// The first colour of the wrapped gift goes to the green slot and the second to the red one,
// whatever the colours themselves are; the first also tints the particles.
TEST_F(GiftCalendarTest, AGiftingTreeBoxTakesTheWrappedGiftsColoursAndShowsItsSpawnEffectsWhenAsked) {
  auto* colors = GameObject::Create("colors")->AddComponent<ColorChartData>();
  colors->SetInstance();
  // The strings are RGB in hex, so FF0000 is read back as (1, 0, 0) and 0000FF as (0, 0, 1).
  for (const auto& [id, rgb] : {std::pair{"3101", "FF0000"}, std::pair{"3102", "0000FF"}}) {
    auto c = std::make_shared<ColorDef>();
    c->defID = id;
    c->_primaryColorString = rgb;
    colors->CacheDef(c);
  }
  GameObject* go = GameObject::Create("tree box");
  auto* gift = go->AddComponent<ZudareziveraGiftCalendar_Gift>();
  gift->groupFXExplode = CalendarChild(go, "explode");
  gift->groupFXGlow = CalendarChild(go, "glow");
  gift->groupFXSpawn = CalendarChild(go, "spawn");
  gift->groupShadow = CalendarChild(go, "shadow");
  // Off at first, so that finding it on proves that the set-up turned it on.
  gift->groupShadow->SetActive(false);
  GameObject* idle = CalendarChild(go, "idle sparkle");
  idle->AddComponent<Engine::ParticleSystem>();
  // An inactive particle system is included because a plain search of the children would pass over
  // it and leave it in its old colour.
  idle->SetActive(false);
  CalendarChild(go, "sparkle")->AddComponent<Engine::ParticleSystem>();
  auto* wrap = CalendarChild(go, "paper")->AddComponent<Engine::MeshRenderer>();
  Engine::Material paper(Engine::Shader::Find("Standard"));
  wrap->SetSharedMaterial(&paper);
  gift->renderers = {wrap};

  WrappedGift record;
  record.giftedByUserName = "Juniper";
  record.color1DefId = "3101";
  record.color2DefId = "3102";
  // The order of true and then false matters: the second pass proves that a new set-up switches
  // the spawn effects off again.
  for (bool spawnEffects : {true, false}) {
    gift->SetupGiftingTreeGift(record, spawnEffects);
    EXPECT_EQ(gift->groupFXSpawn->activeSelf(), spawnEffects);
    EXPECT_FALSE(gift->groupFXExplode->activeSelf());
    EXPECT_FALSE(gift->groupFXGlow->activeSelf());
    EXPECT_TRUE(gift->groupShadow->activeSelf());
    EXPECT_EQ(go->transform()->localScale().x, 0.0f) << "it pops in";
  }
  EXPECT_EQ(gift->wrappedGift.giftedByUserName, "Juniper");
  // The colours are read from the renderer's own material, while the shared paper below must stay
  // without them; other boxes may be wrapped in the same paper.
  EXPECT_EQ(wrap->material()->GetColor("_GreenColor"), Engine::Color(1, 0, 0, 1));
  EXPECT_EQ(wrap->material()->GetColor("_RedColor"), Engine::Color(0, 0, 1, 1));
  EXPECT_FALSE(paper.HasProperty("_GreenColor")) << "the shared wrapping stays as it was";
  for (auto* ps : go->GetComponentsInChildren<Engine::ParticleSystem>(true))
    EXPECT_EQ(ps->main().startColor, Engine::Color(1, 0, 0, 1)) << "inactive ones included";
}

}  // namespace
