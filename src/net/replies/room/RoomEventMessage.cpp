/*
 * Turns a room event reply into a typed record. The message constructor reads the def id and user
 * name, looks the def id up in kTable and hands the same reader to the matching builder. The
 * reader's cursor is the state they share, so the order of the read statements is the wire layout:
 * swapping two of them shifts the fields. The closing functions derive countdowns and progress
 * from a wave's millisecond stamps and a current time given by the caller.
 */
#include "net/replies/room/RoomEventMessage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "net/replies/room/RoomEventData.h"
#include "util/core/CoreDateUtils.h"

namespace {

using Reader = XtReader;
using Builder = std::shared_ptr<IRoomEventData> (*)(Reader&);

// A count followed by that many items of `fieldsPerItem` fields; a negative count or one beyond
// the fields left fails as a read past the end, before anything is allocated.
size_t ReadCount(Reader& r, int32_t fieldsPerItem) {
  const int32_t count = r.ReadInt();
  // Measured after the count is read, so the count itself is not among the fields left. With 12
  // left and 3 fields per item, a count of 4 passes and 5 (15 fields) throws.
  const int64_t left = static_cast<int64_t>(r.Buffer().size()) - r.CursorIndex();
  // The product is taken in 64 bits: a count of 1,000,000,000 at 5 fields each would overflow 32.
  if (count < 0 || int64_t{count} * fieldsPerItem > left) throw XtReadError("Room event count beyond the reply");
  return static_cast<size_t>(count);
}

// The count is not checked here. WaveStart passes one from ReadCount and BossUpdate a constant; a
// new caller with a count off the wire must use ReadCount first, or the reserve could be huge.
void ReadPhantoms(Reader& r, size_t count, std::vector<PhantomData>& out) {
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) out.push_back(PhantomData(r));
}

// The leading fields shared by WaveInfo, WaveStart and BossUpdate, so a change here moves the
// layout of all three.
void ReadWaveInfo(Reader& r, RoomEventData_PhantomWave_WaveInfo& d) {
  d.waveIndex = r.ReadInt();
  d.startTs = r.ReadLong();
  d.endTs = r.ReadLong();
  d.prevWaveCompleted = r.ReadBool();
}

// Returns the concrete type so a builder can fill its fields before the pointer converts to the
// interface. Fields a builder does not read keep the record's defaults.
template <class T>
std::shared_ptr<T> Make() {
  return std::make_shared<T>();
}

std::shared_ptr<IRoomEventData> OriginDamage(Reader& r) {
  auto d = Make<RoomEventData_PhantomRift_OriginDamage>();
  d->ObjectDefID = r.ReadDefId();
  // A def id of "0" ends the record: no damage field is read and TotalDamage keeps its default.
  if (d->ObjectDefID != "0") d->TotalDamage = r.ReadInt();
  return d;
}

std::shared_ptr<IRoomEventData> ThrowSeed(Reader& r) {
  auto d = Make<RoomEventData_PhantomRift_ThrowSeed>();
  // The value is not kept, but the read must stay: it moves the cursor on to the user name.
  r.ReadDefId();
  d->username = r.ReadString();
  d->startPosition = r.ReadVector3();
  d->angle = r.ReadVector3();
  d->strength = r.ReadFloat();
  d->colorRGB = r.ReadVector3();
  return d;
}

std::shared_ptr<IRoomEventData> Instantiate(Reader& r) {
  auto d = Make<RoomEventData_Instantiate>();
  d->roomObjectDefId = r.ReadDefId();
  d->position = r.ReadVector3();
  d->rotation = r.ReadVector3();
  return d;
}

// The two leading fields of the phantom spawn records; SpawnSnorvel, SpawnSummon and SpawnSelcha
// read their own fields after them.
void ReadSpawnPhantom(Reader& r, RoomEventData_SpawnPhantom& d) {
  d.spawnIndex = r.ReadInt();
  d.hitCount = r.ReadInt();
}

std::shared_ptr<IRoomEventData> SpawnPhantom(Reader& r) {
  auto d = Make<RoomEventData_SpawnPhantom>();
  ReadSpawnPhantom(r, *d);
  return d;
}

std::shared_ptr<IRoomEventData> HitPhantom(Reader& r) {
  auto d = Make<RoomEventData_HitPhantom>();
  d->hitCount = r.ReadInt();
  return d;
}

std::shared_ptr<IRoomEventData> SpawnSnorvel(Reader& r) {
  auto d = Make<RoomEventData_SpawnPhantomSnorvel>();
  ReadSpawnPhantom(r, *d);
  // There is no separate hp field, so hp is copied from the hit count and must follow
  // ReadSpawnPhantom. Fields 2, 30, 50 give spawnIndex 2, hitCount and hp 30, maxHP 50.
  d->hp = d->hitCount;
  d->maxHP = r.ReadInt();
  d->getawayStartTs = r.ReadLong();
  d->getawayEndTs = r.ReadLong();
  return d;
}

// The layout of SpawnSnorvel without the spawn index; hp is not filled here.
std::shared_ptr<IRoomEventData> HitSnorvel(Reader& r) {
  auto d = Make<RoomEventData_HitPhantomSnorvel>();
  d->hitCount = r.ReadInt();
  d->maxHP = r.ReadInt();
  d->getawayStartTs = r.ReadLong();
  d->getawayEndTs = r.ReadLong();
  return d;
}

std::shared_ptr<IRoomEventData> SpawnSummon(Reader& r) {
  auto d = Make<RoomEventData_SpawnPhantomSummon>();
  ReadSpawnPhantom(r, *d);
  d->hp = d->hitCount;
  d->maxHP = r.ReadInt();
  d->summonedSpawn = r.ReadBool();
  d->startTs = r.ReadLong();
  d->expireTs = r.ReadLong();
  // Separate statements fix the order x, y, z; as arguments of one call the reads could run in
  // another order.
  d->position.x = r.ReadFloat();
  d->position.y = r.ReadFloat();
  d->position.z = r.ReadFloat();
  d->aggroLevel = r.ReadInt();
  return d;
}

// Compared with SpawnSummon, a hit carries no spawn index, summoned flag or position, so the two
// readers cannot be merged.
std::shared_ptr<IRoomEventData> HitSummon(Reader& r) {
  auto d = Make<RoomEventData_HitPhantomSummon>();
  d->hitCount = r.ReadInt();
  d->maxHP = r.ReadInt();
  d->startTs = r.ReadLong();
  d->expireTs = r.ReadLong();
  d->aggroLevel = r.ReadInt();
  return d;
}

std::shared_ptr<IRoomEventData> SpawnSelcha(Reader& r) {
  auto d = Make<RoomEventData_SpawnPhantomSelcha>();
  ReadSpawnPhantom(r, *d);
  d->hp = d->hitCount;
  d->maxHP = r.ReadInt();
  d->summonedSpawn = r.ReadBool();
  d->aggroLevel = r.ReadInt();
  return d;
}

std::shared_ptr<IRoomEventData> HitSelcha(Reader& r) {
  auto d = Make<RoomEventData_HitPhantomSelcha>();
  d->hitCount = r.ReadInt();
  d->maxHP = r.ReadInt();
  d->aggroLevel = r.ReadInt();
  return d;
}

std::shared_ptr<IRoomEventData> SelchaDefeated(Reader& r) {
  auto d = Make<RoomEventData_PhantomSelcha_Defeated>();
  d->GlobalVarDefID = r.ReadDefId();
  d->DefeatedCount = r.ReadInt();
  return d;
}

std::shared_ptr<IRoomEventData> SpawnShovel(Reader& r) {
  auto d = Make<RoomEventData_SpawnShovel>();
  d->spawnIndex = r.ReadInt();
  d->shovelRoomObjectDefId = r.ReadDefId();
  d->expiration = r.ReadVelmoraTimeMilliseconds();
  return d;
}

// T needs spawnIndex and expiration members and must convert to IRoomEventData. Each instantiation
// has the Builder signature, so kTable can point at it directly.
template <class T>
std::shared_ptr<IRoomEventData> SpawnUntil(Reader& r) {
  auto d = Make<T>();
  d->spawnIndex = r.ReadInt();
  d->expiration = r.ReadVelmoraTimeMilliseconds();
  return d;
}

std::shared_ptr<IRoomEventData> SpawnFlowers(Reader& r) {
  auto d = Make<RoomEventData_SpawnBlossomingFlowers>();
  d->spawnIndex = r.ReadInt();
  d->startTs = r.ReadVelmoraTimeMilliseconds();
  d->expiration = r.ReadVelmoraTimeMilliseconds();
  return d;
}

std::shared_ptr<IRoomEventData> SpawnMicrogameObject(Reader& r) {
  auto d = Make<RoomEventData_SpawnMicrogameObject>();
  d->spawnIndex = r.ReadInt();
  d->expiration = r.ReadVelmoraTimeMilliseconds();
  // The def id comes after the expiration here, but before it in SpawnShovel.
  d->microgameObjectDefId = r.ReadDefId();
  return d;
}

std::shared_ptr<IRoomEventData> TurretShoot(Reader& r) {
  auto d = Make<RoomEventData_TurretDefenseShoot>();
  // Read only to step over the field in front of the cannon color.
  r.ReadDefId();
  d->cannonColor = r.ReadEnumInt<CannonColor>();
  d->velocity = r.ReadVector3();
  d->gravity = r.ReadFloat();
  return d;
}

std::shared_ptr<IRoomEventData> WaveHit(Reader& r) {
  auto d = Make<RoomEventData_PhantomWave_Hit>();
  d->cannonColor = r.ReadEnumInt<CannonColor>();
  d->hitPhantom = PhantomData(r);
  return d;
}

std::shared_ptr<IRoomEventData> WaveInfo(Reader& r) {
  auto d = Make<RoomEventData_PhantomWave_WaveInfo>();
  ReadWaveInfo(r, *d);
  return d;
}

std::shared_ptr<IRoomEventData> WaveStart(Reader& r) {
  auto d = Make<RoomEventData_PhantomWave_Start>();
  ReadWaveInfo(r, *d);
  d->seed = r.ReadInt();
  // ReadCount is an argument, so it finishes before ReadPhantoms starts and the cursor then stands
  // on the first phantom.
  ReadPhantoms(r, ReadCount(r, PhantomData::kFields), d->phantoms);
  return d;
}

std::shared_ptr<IRoomEventData> BossUpdate(Reader& r) {
  // This record has no count on the wire: four phantoms are read every time, and a reply with
  // fewer fails in the reader.
  constexpr size_t kBossPhantoms = 4;
  auto d = Make<RoomEventData_PhantomWave_BossUpdate>();
  ReadWaveInfo(r, *d);
  d->canHitMain = r.ReadBool();
  d->bossVulnerableEndTs = r.ReadLong();
  d->lastBossEyeHpRefresh = r.ReadLong();
  ReadPhantoms(r, kBossPhantoms, d->bossPhantomList);
  return d;
}

std::shared_ptr<IRoomEventData> LvDProgress(Reader& r) {
  auto d = Make<RoomEventData_LvDProgress>();
  // The wire holds a whole percentage. The cast to float comes before the division, as 45 / 100 in
  // integers would be 0. So 45 gives 0.45, 130 gives 1 and -5 gives 0.
  d->Progress = std::clamp(static_cast<float>(r.ReadInt()) / 100.0f, 0.0f, 1.0f);
  d->LightsideTotal = r.ReadInt();
  d->DarksideTotal = r.ReadInt();
  return d;
}

std::shared_ptr<IRoomEventData> LvDState(Reader& r) {
  auto d = Make<RoomEventData_LvDMinigameState>();
  d->GameState = r.ReadEnumInt<LightRayGameState>();
  d->NextGameStateTime = r.ReadVelmoraTimeMilliseconds();
  // The round fields are read only in the Active state; in other states the record ends here with
  // their defaults.
  if (d->GameState != LightRayGameState::Active) return d;
  d->CurrentRound = r.ReadInt();
  d->LightsidePoints = r.ReadInt();
  d->DarksidePoints = r.ReadInt();
  d->NextRoundTime = r.ReadVelmoraTimeMilliseconds();
  const size_t count = ReadCount(r, 1);
  d->RoundSequence.reserve(count);
  for (size_t i = 0; i < count; ++i) d->RoundSequence.push_back(r.ReadInt());
  return d;
}

std::shared_ptr<IRoomEventData> LvDPlayerActive(Reader& r) {
  auto d = Make<RoomEventData_LvDMinigamePlayerActive>();
  d->IsActive = r.ReadBool();
  return d;
}

std::shared_ptr<IRoomEventData> LvDResults(Reader& r) {
  // Must equal the number of reads in the loop below, or ReadCount tests against the wrong size.
  // With 10 fields left, 2 players pass and 3 throw.
  constexpr int32_t kPlayerFields = 5;
  auto d = Make<RoomEventData_LvDMinigameResults>();
  d->LightsidePoints = r.ReadInt();
  d->DarksidePoints = r.ReadInt();
  const size_t count = ReadCount(r, kPlayerFields);
  d->playerResults.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    LvDMinigamePlayerData& p = d->playerResults.emplace_back();
    p.username = r.ReadString();
    p.isLightside = r.ReadBool();
    p.roundsCompleted = r.ReadInt();
    p.points = r.ReadInt();
    p.bonusPoints = r.ReadInt();
  }
  return d;
}

std::shared_ptr<IRoomEventData> LvDPlayerResults(Reader& r) {
  auto d = Make<RoomEventData_LvDMinigamePlayerResults>();
  d->IsLightside = r.ReadBool();
  d->CompletedRounds = r.ReadInt();
  d->PointsEarned = r.ReadInt();
  d->BonusPointsEarned = r.ReadInt();
  return d;
}

std::shared_ptr<IRoomEventData> LvDRoundPoints(Reader& r) {
  auto d = Make<RoomEventData_LvDMinigameRoundPoints>();
  d->CurrentRound = r.ReadInt();
  d->LightsidePoints = r.ReadInt();
  d->DarksidePoints = r.ReadInt();
  return d;
}

std::shared_ptr<IRoomEventData> DiscoParty(Reader& r) {
  auto d = Make<RoomEventData_DiscoParty>();
  // Dropped, but read so that the next field is the party state.
  r.ReadDefId();
  d->partyState = r.ReadInt();
  return d;
}

std::shared_ptr<IRoomEventData> DayToggle(Reader& r) {
  auto d = Make<RoomEventData_DayToggle>();
  // Dropped as in DiscoParty, to reach the day state.
  r.ReadDefId();
  d->dayState = r.ReadInt();
  return d;
}

std::shared_ptr<IRoomEventData> BananaPeel(Reader& r) {
  // The fields one ReadVector3 takes: 7 fields left allow 2 positions, while 3 would need 9 and
  // throw.
  constexpr int32_t kVectorFields = 3;
  auto d = Make<RoomEventData_BananaPeel>();
  const size_t count = ReadCount(r, kVectorFields);
  d->spawnPos.reserve(count);
  for (size_t i = 0; i < count; ++i) d->spawnPos.push_back(r.ReadVector3());
  return d;
}

// The view does not own its text; the table's string literals live for the whole program, so it
// stays valid.
struct Entry {
  std::string_view defId;
  Builder build;
};

// To support another event, write a builder and add its row. Def ids must be unique, since
// FindBuilder stops at the first match and a later duplicate would not be reached.
constexpr Entry kTable[] = {
    {"63733", &OriginDamage},
    {"63738", &ThrowSeed},
    {"63754", &Instantiate},
    {"71200", &SpawnPhantom},
    {"71104", &HitPhantom},
    {"71971", &SpawnSnorvel},
    {"71970", &HitSnorvel},
    {"72489", &SpawnSummon},
    {"72488", &HitSummon},
    {"73874", &SpawnSelcha},
    {"73873", &HitSelcha},
    {"74649", &SelchaDefeated},
    {"73426", &SpawnShovel},
    {"80044", &SpawnUntil<RoomEventData_SpawnPotOGold>},
    {"91819", &SpawnUntil<RoomEventData_SpawnBinoculars>},
    {"94034", &SpawnFlowers},
    {"97712", &SpawnMicrogameObject},
    {"75073", &TurretShoot},
    {"75076", &WaveHit},
    {"75078", &WaveInfo},
    {"75077", &WaveStart},
    {"75477", &BossUpdate},
    {"84029", &LvDProgress},
    {"84204", &LvDState},
    {"84208", &LvDPlayerActive},
    {"84207", &LvDResults},
    {"84226", &LvDPlayerResults},
    {"84227", &LvDRoundPoints},
    {"84880", &DiscoParty},
    {"87847", &DayToggle},
    {"86569", &BananaPeel},
};

// Compares the text exactly and returns null for an unlisted def id, so the result must be tested
// before it is called.
Builder FindBuilder(std::string_view defId) {
  for (const Entry& entry : kTable)
    if (entry.defId == defId) return entry.build;
  return nullptr;
}

// 719,162 days from 0001-01-01, at 864,000,000,000 ticks of 100 ns a day.
constexpr int64_t kEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 in ticks

}  // namespace

RoomEventMessage::RoomEventMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  // With no fields there is nothing to read: the message keeps its empty members instead of
  // failing in the reader.
  if (Params().empty()) return;
  DefID = Data.ReadDefId();
  Username = Data.ReadString();
  // Runs last because the builder continues from the cursor left after the user name. If it
  // throws, the constructor throws too and no message exists.
  if (const Builder build = FindBuilder(DefID)) EventData = build(Data);
}

std::vector<std::string> RoomEventMessage::RecordDefIDs() {
  std::vector<std::string> ids;
  for (const Entry& entry : kTable) ids.emplace_back(entry.defId);
  return ids;
}

// --- wave timing ---

int64_t RoomEventData_PhantomWave_WaveInfo::MillisToInt64(double millis) {
  // 2^63 as a double; values at or beyond it (and below -2^63) do not fit.
  constexpr double kLimit = 9223372036854775808.0;
  // Must come before the cast, since converting NaN or an out-of-range double to an integer is
  // undefined in C++. The minimum value stands for "does not fit".
  if (!std::isfinite(millis) || millis >= kLimit || millis < -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(millis);
}

int64_t RoomEventData_PhantomWave_WaveInfo::CurrentMillis() {
  // The epoch is subtracted while still in whole ticks, and 10,000 ticks make a millisecond:
  // 15,000 ticks past the epoch give 1.5, which MillisToInt64 cuts to 1.
  const double millis = static_cast<double>(CoreDateUtils::Now().Ticks() - kEpochTicks) / 10'000.0;
  return MillisToInt64(millis);
}

namespace {

// The low 32 bits as a signed value (the runtime's unchecked narrowing), then / 1000 toward zero.
int32_t SecondsOf(int64_t millis) {
  // 2,999 gives 2 and -2,999 gives -2. Differences beyond about 24.8 days wrap: 4,294,968,296
  // (2^32 + 1,000) keeps 1,000 and gives 1.
  const auto low = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(millis) & 0xFFFF'FFFFu));
  return low / 1000;
}

}  // namespace

// Positive before the start, negative after: start 10,000 and now 4,500 give 5,500 ms, so 5.
// Subtracting as unsigned wraps, where signed overflow would be undefined.
int32_t RoomEventData_PhantomWave_WaveInfo::secondsToStartAt(int64_t currentMillis) const {
  return SecondsOf(static_cast<int64_t>(static_cast<uint64_t>(startTs) - static_cast<uint64_t>(currentMillis)));
}

// The same difference the other way round: start 10,000 and now 12,999 give 2. Less than a second
// from the start, both methods return 0.
int32_t RoomEventData_PhantomWave_WaveInfo::secondsSinceStartAt(int64_t currentMillis) const {
  return SecondsOf(static_cast<int64_t>(static_cast<uint64_t>(currentMillis) - static_cast<uint64_t>(startTs)));
}

float RoomEventData_PhantomWave_WaveInfo::percentTAt(int64_t currentMillis) const {
  // A wave of no length would divide by zero below.
  if (startTs == endTs) return 0.0f;
  // Converting before subtracting avoids integer overflow. The result is a fraction, not a
  // percentage: start 1,000, end 5,000 and now 2,000 give 0.25, and now 9,000 gives 2, clamped to
  // 1.
  const double elapsed = static_cast<double>(currentMillis) - static_cast<double>(startTs);
  const double length = static_cast<double>(endTs) - static_cast<double>(startTs);
  return std::clamp(static_cast<float>(elapsed / length), 0.0f, 1.0f);
}
