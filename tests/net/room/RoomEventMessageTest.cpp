/*
 * Checks how the field list of a room event becomes a message with a typed record. Most tests
 * build the message directly through RoomEvent(), which puts the command and room fields in front,
 * and then fetch the record through Record(). Cursor positions therefore count from the command at
 * index 0 and show exactly how much a record consumed. Too few fields raise XtReadError, while
 * text in a number field raises FormatError. The last test goes through the router instead, to see
 * which listeners hear an event.
 */
#include "net/replies/room/RoomEventMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "net/wire/XtReader.h"
#include "net/replies/XtRouter.h"
#include "net/replies/room/RoomEventData.h"
#include "support/client/NetHarness.h"
#include "util/InvariantNumber.h"

namespace {

using Fields = std::vector<std::string>;

RoomEventMessage RoomEvent(Fields tail) {
  Fields fields{"re", "0"};
  fields.insert(fields.end(), tail.begin(), tail.end());
  return RoomEventMessage(std::make_shared<const Fields>(std::move(fields)));
}

// The reference points into the message's record, so the message must outlive it; tests that use
// it over several lines keep the message in a variable. A null record fails the cast like a wrong
// type and throws.
template <class T>
const T& Record(const RoomEventMessage& m) {
  const T* record = dynamic_cast<const T*>(m.EventData.get());
  if (!record) throw std::runtime_error("wrong record for " + m.DefID);
  return *record;
}

// Six fields of one phantom: id, type, health None, Red, Green, Blue.
void AddPhantom(Fields& f, int id) {
  // Healths are derived from the id, so a misplaced field is easy to spot: phantom 4 has 40, 41,
  // 42 and 43.
  for (int v : {id, 7, id * 10, id * 10 + 1, id * 10 + 2, id * 10 + 3}) f.push_back(std::to_string(v));
}

// The second half tells a mapped id from an unmapped one: an id without a record would build a
// message quietly, whereas a mapped one runs out of fields and throws.
TEST(RoomEventMessageTest, EveryDefIdOfTheTableHasARecord) {
  EXPECT_EQ(RoomEventMessage::RecordDefIDs(),
            (std::vector<std::string>{"63733", "63738", "63754", "71200", "71104", "71971", "71970", "72489",
                                      "72488", "73874", "73873", "74649", "73426", "80044", "91819", "94034",
                                      "97712", "75073", "75076", "75078", "75077", "75477", "84029", "84204",
                                      "84208", "84207", "84226", "84227", "84880", "87847", "86569"}));
  for (const std::string& id : RoomEventMessage::RecordDefIDs()) {
    SCOPED_TRACE(id);
    EXPECT_THROW(RoomEvent({id, "ann"}), XtReadError) << "every record reads at least one field";
  }
}

// The percentage is divided by 100 and held within 0 to 1, so 37 gives 0.37 and 150 gives 1.
TEST(RoomEventMessageTest, LightVersusDarkProgressIsAClampedShare) {
  struct Case {
    const char* percent;
    float progress;
  };
  for (const Case& c : {Case{"150", 1.0f}, Case{"-5", 0.0f}, Case{"37", 0.37f}, Case{"100", 1.0f}}) {
    SCOPED_TRACE(c.percent);
    const auto m = RoomEvent({"84029", "srv", c.percent, "11", "12"});
    const auto& d = Record<RoomEventData_LvDProgress>(m);
    EXPECT_FLOAT_EQ(d.Progress, c.progress);
    EXPECT_EQ(d.LightsideTotal, 11);
    EXPECT_EQ(d.DarksideTotal, 12);
  }
}

// Reading a field that doesn't belong to the record would shift whatever follows, so the cursor is
// checked as well as the values. A 0 in the damage record stops it before the total. Game state 1
// ends after its timestamp, while state 2 goes on to the round, the points and a counted list of
// rounds.
TEST(RoomEventMessageTest, OptionalFieldsAreReadOnlyWhenTheirConditionHolds) {
  const auto noDamage = RoomEvent({"63733", "ann", "0", "99"});
  EXPECT_EQ(Record<RoomEventData_PhantomRift_OriginDamage>(noDamage).TotalDamage, 0);
  EXPECT_EQ(noDamage.Data.CursorIndex(), 5) << "the next element is not consumed";
  EXPECT_EQ(Record<RoomEventData_PhantomRift_OriginDamage>(RoomEvent({"63733", "ann", "4400", "99"})).TotalDamage, 99);

  const auto ready = RoomEvent({"84204", "srv", "1", "1700000000000", "5"});
  EXPECT_EQ(Record<RoomEventData_LvDMinigameState>(ready).GameState, LightRayGameState::Ready);
  EXPECT_EQ(ready.Data.CursorIndex(), 6) << "two fields only";
  const auto emptyRounds = RoomEvent({"84204", "srv", "2", "1700000000000", "3", "10", "20", "1700000060000", "0"});
  const auto& active = Record<RoomEventData_LvDMinigameState>(emptyRounds);
  EXPECT_EQ(active.CurrentRound, 3);
  EXPECT_EQ(active.DarksidePoints, 20);
  EXPECT_TRUE(active.RoundSequence.empty());
  const auto rounds = RoomEvent({"84204", "srv", "2", "0", "3", "10", "20", "0", "2", "1", "0"});
  EXPECT_EQ(Record<RoomEventData_LvDMinigameState>(rounds).RoundSequence, (std::vector<int32_t>{1, 0}));
}

// The boss update has no phantom count: four phantoms of six fields always follow its header. The
// start record does carry a count, which must be checked against the fields left.
TEST(RoomEventMessageTest, PhantomWaves) {
  Fields boss{"75477", "srv", "2", "1000", "5000", "1", "0", "7000", "6000"};
  for (int id = 1; id <= 4; ++id) AddPhantom(boss, id);
  boss.push_back("extra");
  const auto m = RoomEvent(boss);
  const auto& d = Record<RoomEventData_PhantomWave_BossUpdate>(m);
  EXPECT_EQ(d.waveIndex, 2);
  EXPECT_EQ(d.endTs, 5000);
  EXPECT_TRUE(d.prevWaveCompleted);
  EXPECT_FALSE(d.canHitMain);
  EXPECT_EQ(d.lastBossEyeHpRefresh, 6000);
  ASSERT_EQ(d.bossPhantomList.size(), 4u);
  EXPECT_EQ(d.bossPhantomList[3].id, 4);
  EXPECT_EQ(d.bossPhantomList[3].Health(CannonColor::Blue), 43);
  EXPECT_EQ(d.bossPhantomList[0].Health(CannonColor::None), 10);
  EXPECT_EQ(m.Data.CursorIndex(), static_cast<int32_t>(2 + 9 + 24)) << "exactly four phantoms";
  // The first removal takes the spare field and the second takes the last health, leaving 23 of
  // the 24 phantom fields.
  boss.pop_back();
  boss.pop_back();
  EXPECT_THROW(RoomEvent(boss), XtReadError);

  Fields start{"75077", "srv", "1", "1000", "5000", "0", "42", "2"};
  AddPhantom(start, 8);
  AddPhantom(start, 9);
  const auto startMessage = RoomEvent(start);
  const auto& wave = Record<RoomEventData_PhantomWave_Start>(startMessage);
  EXPECT_EQ(wave.seed, 42);
  ASSERT_EQ(wave.phantoms.size(), 2u);
  EXPECT_EQ(wave.phantoms[1].Health(CannonColor::Red), 91);
  // Twelve fields are left, enough for two phantoms. 3 would need 18, and 2147483647 times six
  // doesn't fit in 32 bits, so the limit must hold without that product wrapping.
  for (const char* count : {"3", "-1", "2147483647"}) {
    SCOPED_TRACE(count);
    start[7] = count;
    EXPECT_THROW(RoomEvent(start), XtReadError) << "a count beyond the fields left";
  }

  const auto hit = RoomEvent({"75076", "ann", "2", "5", "1", "0", "3", "4", "6"});
  const auto& h = Record<RoomEventData_PhantomWave_Hit>(hit);
  EXPECT_EQ(h.cannonColor, CannonColor::Green);
  EXPECT_EQ(h.hitPhantom.Health(CannonColor::Green), 4);
}

// Three phantoms are read from one reader, so each must stop exactly where the next begins. The
// type number is one below the name's: 3 is Type4. A phantom is dead only when its four healths
// are all 0; the second lives on Red and Blue.
TEST(RoomEventMessageTest, PhantomRecordReadsItsSixFieldsInOrder) {
  using Color = PhantomWaveController::CannonColor;
  XtReader reader(Fields{"12", "3", "1", "0", "2", "0", "7", "2", "0", "1", "0", "2", "5", "0", "0", "0", "0", "0"});
  const PhantomData first(reader);
  EXPECT_EQ(first.id, 12);
  EXPECT_EQ(first.type, PhantomWaveController::PhantomType::Type4);
  ASSERT_EQ(first.healthValues.size(), 4u);
  std::vector<std::pair<Color, int32_t>> inOrder(first.healthValues.begin(), first.healthValues.end());
  EXPECT_EQ(inOrder, (std::vector<std::pair<Color, int32_t>>{
                         {Color::None, 1}, {Color::Red, 0}, {Color::Green, 2}, {Color::Blue, 0}}));
  EXPECT_FALSE(first.isDead());
  const PhantomData second(reader);
  EXPECT_EQ(second.type, PhantomWaveController::PhantomType::Type3);
  EXPECT_EQ(second.Health(Color::Blue), 2);
  EXPECT_FALSE(second.isDead());
  const PhantomData third(reader);
  EXPECT_TRUE(third.isDead()) << "four zero healths";

  XtReader text(Fields{"12", "3", "1", "one", "2", "0"});
  // Braces are needed: PhantomData(text) as a statement would declare a new variable called text
  // instead of building a phantom from the reader.
  EXPECT_THROW(PhantomData{text}, Invariant::FormatError);
  EXPECT_THROW(RoomEvent({"75076", "ann", "2", "5", "1", "0", "x", "4", "6"}), Invariant::FormatError)
      << "a hit whose phantom carries a text field is not made";
  EXPECT_FALSE(PhantomWaveController::IsLocalPlayerEngaged()) << "no wave controller in the level";
}

// The share is (now - start) / (end - start), held within 0 to 1: (2000 - 1000) / 2000 = 0.5.
// Equal times return 0 before any division. Seconds drop the fraction, so 10000 - 2500 = 7500 ms
// gives 7, and the opposite direction gives -7.
TEST(RoomEventMessageTest, WaveTiming) {
  RoomEventData_PhantomWave_WaveInfo w;
  w.startTs = 10'000;
  w.endTs = 10'000;
  EXPECT_FLOAT_EQ(w.percentTAt(99'999), 0.0f) << "equal start and end";
  w.startTs = 1'000;
  w.endTs = 3'000;
  EXPECT_FLOAT_EQ(w.percentTAt(2'000), 0.5f);
  EXPECT_FLOAT_EQ(w.percentTAt(500), 0.0f);
  EXPECT_FLOAT_EQ(w.percentTAt(9'000), 1.0f);
  struct Case {
    int64_t start;
    int64_t now;
    int32_t toStart;
    int32_t sinceStart;
  };
  const Case cases[] = {
      {10'000, 2'500, 7, -7},
      {0, 2'999, -2, 2},  // toward zero
      {(int64_t{1} << 32) + 5'000, 0, 5, -5},  // only the low 32 bits count
      {int64_t{1} << 31, 0, -2'147'483, -2'147'483},  // 2^31 wraps to the smallest int, both ways
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    w.startTs = c.start;
    EXPECT_EQ(w.secondsToStartAt(c.now), c.toStart);
    EXPECT_EQ(w.secondsSinceStartAt(c.now), c.sinceStart);
  }
  using Info = RoomEventData_PhantomWave_WaveInfo;
  // Converting a double that is not finite or lies beyond the 64-bit range is undefined in C++, so
  // such input must be caught and given one fixed result.
  const int64_t smallest = std::numeric_limits<int64_t>::min();
  EXPECT_EQ(Info::MillisToInt64(std::numeric_limits<double>::infinity()), smallest);
  EXPECT_EQ(Info::MillisToInt64(-std::numeric_limits<double>::infinity()), smallest);
  EXPECT_EQ(Info::MillisToInt64(std::nan("")), smallest);
  EXPECT_EQ(Info::MillisToInt64(1e19), smallest);
  EXPECT_EQ(Info::MillisToInt64(1.9), 1);
  EXPECT_EQ(Info::MillisToInt64(-1.9), -1);
}

TEST(RoomEventMessageTest, RecordLayouts) {
  const auto summon = RoomEvent({"72489", "srv", "3", "40", "50", "1", "100", "200", "1.5", "2", "-3", "4"});
  const auto& s = Record<RoomEventData_SpawnPhantomSummon>(summon);
  EXPECT_EQ(s.spawnIndex, 3);
  EXPECT_EQ(s.hp, 40) << "the hit count is the health";
  EXPECT_EQ(s.maxHP, 50);
  EXPECT_TRUE(s.summonedSpawn);
  EXPECT_EQ(s.expireTs, 200);
  EXPECT_FLOAT_EQ(s.position.x, 1.5f);
  EXPECT_FLOAT_EQ(s.position.z, -3.0f);
  EXPECT_EQ(s.aggroLevel, 4);

  const auto seed = RoomEvent({"63738", "ann", "999", "bob", "1", "2", "3", "0", "90", "0", "0.5", "1", "0", "0"});
  const auto& t = Record<RoomEventData_PhantomRift_ThrowSeed>(seed);
  EXPECT_EQ(t.username, "bob") << "the def id before it is skipped";
  EXPECT_FLOAT_EQ(t.angle.y, 90.0f);
  EXPECT_FLOAT_EQ(t.strength, 0.5f);

  const auto peels = RoomEvent({"86569", "ann", "2", "1", "2", "3", "4", "5", "6"});
  const auto& p = Record<RoomEventData_BananaPeel>(peels);
  ASSERT_EQ(p.spawnPos.size(), 2u);
  EXPECT_FLOAT_EQ(p.spawnPos[1].x, 4.0f);

  const auto results = RoomEvent({"84207", "srv", "30", "20", "1", "ann", "1", "3", "7", "2"});
  const auto& r = Record<RoomEventData_LvDMinigameResults>(results);
  ASSERT_EQ(r.playerResults.size(), 1u);
  // The total is 7 + 2; the 3 before them is not part of it.
  EXPECT_EQ(r.playerResults[0].TotalPoints(), 9);
  EXPECT_TRUE(r.playerResults[0].isLightside);

  EXPECT_FALSE(Record<RoomEventData_DayToggle>(RoomEvent({"87847", "ann", "87847", "0"})).IsDay());
  EXPECT_TRUE(Record<RoomEventData_DayToggle>(RoomEvent({"87847", "ann", "87847", "1"})).IsDay());
  const auto shovel = RoomEvent({"73426", "srv", "2", "5500", "86400000"});
  const auto& sh = Record<RoomEventData_SpawnShovel>(shovel);
  EXPECT_EQ(sh.shovelRoomObjectDefId, "5500");
  // 86400000 ms is one day after the start of 1970, hence day 2.
  EXPECT_EQ(sh.expiration.Year(), 1970);
  EXPECT_EQ(sh.expiration.Day(), 2);
  EXPECT_THROW(RoomEvent({"71200", "srv", "one", "2"}), Invariant::FormatError);
}

TEST(RoomEventMessageTest, EventsAreTaggedWithTheirDefId) {
  TestSupport::NetHarness net;
  auto* loading = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
  loading->InitInternal();
  // The posts are compared right after the router calls, with no frame in between, so messages
  // must not wait in a queue.
  LoadingManager::SetQueueMessages(false);
  std::vector<std::string> seen;
  CoreMessageManager::AddListener<RoomEventMessage>(
      MessageCallback<RoomEventMessage>([&](RoomEventMessage& m) {
        seen.push_back("12345 " + m.Username + (m.EventData ? " record" : " none"));
      }),
      "12345");
  CoreMessageManager::AddListener<RoomEventMessage>(
      MessageCallback<RoomEventMessage>([&](RoomEventMessage& m) { seen.push_back("any " + m.DefID); }), "");
  // An event whose def id has no record is still posted, with EventData null. The listener tagged
  // "12345" hears just that id, while the empty tag hears both events.
  Xt::XtRouter::OnStringMessage(std::make_shared<const Fields>(Fields{"re", "0", "12345", "ann", "a", "b"}));
  Xt::XtRouter::OnStringMessage(std::make_shared<const Fields>(Fields{"re", "0", "84208", "ann", "1"}));
  EXPECT_EQ(seen, (std::vector<std::string>{"12345 ann none", "any 12345", "any 84208"}));
  loading->DeinitInternal();
}

}  // namespace
