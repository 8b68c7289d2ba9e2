/*
 * Spawns balloons from three coroutines that `StartBalloons` launches: yellow and purple pairs,
 * negative ones and positive ones. Each draws its spawns and waits from the shared `tables_`,
 * picks a position from a working list of points and passes both to `Create`, which logs the spawn
 * and builds the object. `SetSeed` resets the tables, the deal counters and the log, while
 * `StartBalloons` refills the working lists, so repeating a deal from its beginning takes both,
 * the seed first. Clearing `balloonsActive` ends the loops at their next test of it.
 */
#include "minigames/balloonpop/BalloonManager.h"

#include "data/charts/MiniGameBalanceChartData.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "minigames/balloonpop/PopNGameManager.h"

namespace MiniGames::PopN {

Engine::MemberTable BalloonManager::MakeMemberTable() {
  using M = BalloonManager;
  return Engine::MemberTableBuilder<M>("MiniGames.PopN.BalloonManager")
      .Field("yellowBalloons", &M::yellowBalloons)
      .Field("purpleBalloons", &M::purpleBalloons)
      .Field("positiveBalloons", &M::positiveBalloons)
      .Field("negativeBalloons", &M::negativeBalloons)
      .Field("spawnPoints", &M::spawnPoints)
      .Field("spawnPoints2", &M::spawnPoints2)
      .Field("spawnPointsBad", &M::spawnPointsBad)
      .Field("spawnPointsBonus", &M::spawnPointsBonus)
      .Field("balloonInfo", &M::balloonInfo)
      .Build();
}
KVRT_BUNDLE_COMPONENT(BalloonManager);

namespace {

float BalloonBalance(const char* defId, float fallback) {
  return MiniGameBalanceChartData::GetFloatWithDefID(defId, fallback);
}

// An index past the end or an empty reference gives the zero vector.
Engine::Vector3 PointAt(const BalloonManager::Points& points, size_t index) {
  const Engine::Transform* point = index < points.size() ? points[index].get() : nullptr;
  return point ? point->position() : Engine::Vector3{};
}

}  // namespace

void BalloonManager::SetSeed(int32_t seed) {
  tables_.SetSeed(seed);
  _balloonID_GoodCounter = 1;
  _balloonID_GoodToggle = 0;
  made.clear();
}

void BalloonManager::StartBalloons() {
  // Must be set before the coroutines run: `SpawnBalloons` tests it before its first pair.
  balloonsActive = true;
  // Dealing swaps entries, so it works on copies and leaves the configured lists in their order.
  shuffledSpawnPoints = spawnPoints;
  shuffledSpawnPoints2 = spawnPoints2;
  shuffledSpawnPointsBad = spawnPointsBad;
  shuffledSpawnPointsBonus = spawnPointsBonus;
  StartCoroutine(SpawnBadBalloons());
  StartCoroutine(SpawnBalloons());
  StartCoroutine(BonusBalloons());
}

// Deals points by a partial shuffle, using the toggle to choose the list. With five points,
// counter 1 and value 0.5, b = 3 and k = 1: point 1 is dealt and swapped into slot 3. The next
// call has b = 2, so for values up to 1 slot 3 is out of reach. The fourth deal sets the counter
// back to 1 and switches to the other list.
Engine::Vector3 BalloonManager::GetNextSpawnPoint(float value) {
  Points& points = _balloonID_GoodToggle == 0 ? shuffledSpawnPoints : shuffledSpawnPoints2;
  const auto n = static_cast<int32_t>(points.size());
  const int32_t c = _balloonID_GoodCounter;
  const int32_t b = n - c - 1;
  const auto k = static_cast<int32_t>(static_cast<float>(b) * value);
  // Returns the zero vector for an empty list or an index out of range, leaving counter and toggle
  // as they were.
  if (n == 0 || k < 0 || k >= n) return {};
  // Copied before the swap, which overwrites slot k.
  const Engine::Ref<Engine::Transform> dealt = points[static_cast<size_t>(k)];
  if (c + 1 < n) {
    points[static_cast<size_t>(k)] = points[static_cast<size_t>(b)];
    points[static_cast<size_t>(b)] = dealt;
    _balloonID_GoodCounter = c + 1;
  } else {
    _balloonID_GoodCounter = 1;
    _balloonID_GoodToggle = 1 - _balloonID_GoodToggle;
  }
  const Engine::Transform* at = dealt.get();
  return at ? at->position() : Engine::Vector3{};
}

Engine::Vector3 BalloonManager::DealSwapped(Points& points, float value) {
  const size_t n = points.size();
  if (n == 0) return {};
  // Needs a value from 0 to 1, since k indexes the list directly. Four points and 0.5 give k = 1,
  // and that point then trades places with the last. Values below 1 do not reach the last slot of
  // a longer list, so the point just dealt cannot come up again on the next call.
  const auto k = static_cast<size_t>(value * static_cast<float>(n - 1));
  const Engine::Vector3 position = PointAt(points, k);
  std::swap(points[k], points[n - 1]);
  return position;
}

void BalloonManager::Create(const Templates& templates, const BalloonSpawn& spawn, Engine::Vector3 at) {
  // Logged before the template lookup, so a spawn without a usable template still appears in
  // `made`.
  made.push_back({spawn.type, spawn.id, spawn.templateIndex, Engine::Time::time()});
  // A negative index becomes a huge `size_t` and fails the same bound check.
  const Engine::GameObject* source =
      static_cast<size_t>(spawn.templateIndex) < templates.size() ? templates[static_cast<size_t>(spawn.templateIndex)].get() : nullptr;
  if (!source) return;
  Engine::GameObject* balloon = Engine::GameObject::Instantiate(*source);
  // Placed before activation, so the copy does not become active at the template's position.
  balloon->transform()->SetPositionAndRotation(at, Engine::Quaternion::Euler(0, spawn.yaw, 0));
  balloon->SetActive(true);
  if (BalloonMover* mover = balloon->GetComponent<BalloonMover>())
    mover->Setup(balloonInfo, spawn.id, spawn.phaseValue);
}

Engine::Routine BalloonManager::SpawnBalloons() {
  // Read once per run of the coroutine, so the bounds stay fixed while it loops.
  const float shortest = BalloonBalance("28773", 0.5f);
  const float longest = BalloonBalance("28775", 2.0f);
  while (balloonsActive) {
    // The pair is drawn before the popped checks, so skipping a balloon does not change which
    // values this round takes from the tables. A skipped balloon is not logged and uses up no
    // spawn point.
    const BalloonPair pair = tables_.NextPair(static_cast<int32_t>(yellowBalloons.size()),
                                              static_cast<int32_t>(purpleBalloons.size()));
    PopNGameManager* game = PopNGameManager::instance();
    // Without a game manager both balloons are created.
    if (!game || !game->NetworkPopped(pair.yellow.id))
      Create(yellowBalloons, pair.yellow, GetNextSpawnPoint(pair.yellow.pointValue));
    if (!game || !game->NetworkPopped(pair.purple.id))
      Create(purpleBalloons, pair.purple, GetNextSpawnPoint(pair.purple.pointValue));
    co_yield Engine::WaitForSeconds{BalloonTables::Wait(pair.waitValue, shortest, longest)};
  }
}

Engine::Routine BalloonManager::SpawnBadBalloons() {
  const float shortest = BalloonBalance("28780", 8.0f);
  const float longest = BalloonBalance("28778", 15.0f);
  // Waits before the first balloon, unlike the pairs, which start at once.
  co_yield Engine::WaitForSeconds{
      BalloonTables::Wait(tables_.GetNextBalloonRandomValue(BalloonRandomType::Bad), shortest, longest)};
  while (true) {
    const BalloonSpawn mine =
        tables_.NextSingle(BalloonType::Negative, static_cast<int32_t>(negativeBalloons.size()));
    Create(negativeBalloons, mine, GetNextSpawnPointBad(mine.pointValue));
    // Tested after `Create`, so clearing the flag during a wait still lets one more negative
    // balloon appear before the routine ends.
    if (!balloonsActive) break;
    co_yield Engine::WaitForSeconds{
        BalloonTables::Wait(tables_.GetNextBalloonRandomValue(BalloonRandomType::Bad), shortest, longest)};
  }
}

Engine::Routine BalloonManager::BonusBalloons() {
  const float shortest = BalloonBalance("28777", 10.0f);
  const float longest = BalloonBalance("28779", 15.0f);
  // Draws its waits under the `Bonus` type, also before the first balloon.
  co_yield Engine::WaitForSeconds{
      BalloonTables::Wait(tables_.GetNextBalloonRandomValue(BalloonRandomType::Bonus), shortest, longest)};
  while (true) {
    const BalloonSpawn bonus =
        tables_.NextSingle(BalloonType::Positive, static_cast<int32_t>(positiveBalloons.size()));
    Create(positiveBalloons, bonus, GetNextSpawnPointBonus(bonus.pointValue));
    // As with the negative balloons, a stop during the wait takes effect after one more spawn.
    if (!balloonsActive) break;
    co_yield Engine::WaitForSeconds{
        BalloonTables::Wait(tables_.GetNextBalloonRandomValue(BalloonRandomType::Bonus), shortest, longest)};
  }
}

}  // namespace MiniGames::PopN
