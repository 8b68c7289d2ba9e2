/*
 * Describes the nested level data by name, from the level list through levels, wave sets and waves
 * down to single spawns, each type with its own table. Only the outermost type is registered as a
 * bundle component; the rest are plain records held by value inside it. Two small methods then
 * pick a level's wave set and delete a level.
 */
#include "minigames/gesturebattle/DazezirLevelData.h"

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "minigames/gesturebattle/EnemyManager.h"

namespace MiniGames::DorozuzArorizi {

Engine::MemberTable SingleSpawn::MakeMemberTable() {
  using S = SingleSpawn;
  return Engine::MemberTableBuilder<S>("MiniGames.DorozuzArorizi.SingleSpawn")
      .Field("phantom", &S::phantom)
      .Field("time", &S::time)
      .Field("speed", &S::speed)
      .Field("spawnPoint", &S::spawnPoint)
      .Field("gestures", &S::gestures)
      .Build();
}

Engine::MemberTable Wave::MakeMemberTable() {
  return Engine::MemberTableBuilder<Wave>("MiniGames.DorozuzArorizi.Wave")
      .Field("waveFoldOut", &Wave::waveFoldOut)
      .Field("spawns", &Wave::spawns)
      .Build();
}

Engine::MemberTable WaveSet::MakeMemberTable() {
  using W = WaveSet;
  return Engine::MemberTableBuilder<W>("MiniGames.DorozuzArorizi.WaveSet")
      .Field("delayBetweenWaves", &W::delayBetweenWaves)
      .Field("phantomSpeedScale", &W::phantomSpeedScale)
      .Field("spawnPoints", &W::spawnPoints)
      .Field("spawnPointsFoldOut", &W::spawnPointsFoldOut)
      .Field("waves", &W::waves)
      .Build();
}

Engine::MemberTable Level::MakeMemberTable() {
  using L = Level;
  return Engine::MemberTableBuilder<L>("MiniGames.DorozuzArorizi.Level")
      .Field("easy", &L::easy)
      .Field("medium", &L::medium)
      .Field("hard", &L::hard)
      .Field("expert", &L::expert)
      .Field("levelContainer", &L::levelContainer)
      .Field("cameraNode", &L::cameraNode)
      .Field("levelBoss", &L::levelBoss)
      .Field("showEasy", &L::showEasy)
      .Field("showMedium", &L::showMedium)
      .Field("showHard", &L::showHard)
      .Field("showExpert", &L::showExpert)
      .Build();
}

// Returns a reference into this Level, not a copy. It goes stale when the levels list is changed,
// since adding or removing a level can move or destroy the Level it points into.
const WaveSet& Level::ForDifficulty(int32_t difficulty) const {
  switch (difficulty) {
    case 0: return easy;
    case 1: return medium;
    case 2: return hard;
    default: return expert;
  }
}

Engine::MemberTable DazezirLevelData::MakeMemberTable() {
  return Engine::MemberTableBuilder<DazezirLevelData>("MiniGames.DorozuzArorizi.DazezirLevelData")
      .Field("levels", &DazezirLevelData::levels)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DazezirLevelData);

// An index outside the list is ignored. Later levels move down by one, so after removing 1 from
// three levels the old level 2 answers to index 1.
void DazezirLevelData::RemoveLevel(int32_t index) {
  if (index >= 0 && index < static_cast<int32_t>(levels.size())) levels.erase(levels.begin() + index);
}

}  // namespace MiniGames::DorozuzArorizi
