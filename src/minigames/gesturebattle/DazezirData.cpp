/*
 * Builds the tables that tie each tuning field to a string name, one table for the speed overrides
 * and one for the whole record. The strings are the JSON keys, so changing one cuts its field off
 * from existing data.
 */
#include "minigames/gesturebattle/DazezirData.h"

#include "engine/MemberTableBuilder.h"

namespace MiniGames::DorozuzArorizi {

Engine::MemberTable LevelSpeedOverrides::MakeMemberTable() {
  using L = LevelSpeedOverrides;
  return Engine::MemberTableBuilder<L>("MiniGames.DorozuzArorizi.LevelSpeedOverrides")
      .Field("easySpeed", &L::easySpeed)
      .Field("mediumSpeed", &L::mediumSpeed)
      .Field("hardSpeed", &L::hardSpeed)
      .Field("expertSpeed", &L::expertSpeed)
      .Build();
}

// levelSpeedOverrides is a list whose elements are described by the table above, so a new
// per-difficulty speed goes there, not here.
Engine::MemberTable DazezirData::MakeMemberTable() {
  using D = DazezirData;
  return Engine::MemberTableBuilder<D>("MiniGames.DorozuzArorizi.DazezirData")
      .Field("basePhantomHitScore", &D::basePhantomHitScore)
      .Field("baseBossHitScore", &D::baseBossHitScore)
      .Field("comboCooldown", &D::comboCooldown)
      .Field("playerHitCooldown", &D::playerHitCooldown)
      .Field("scorePerGem_Group10Thousand", &D::scorePerGem_Group10Thousand)
      .Field("startHealth", &D::startHealth)
      .Field("showTutorialDistance", &D::showTutorialDistance)
      .Field("minimumSwipeDistance", &D::minimumSwipeDistance)
      .Field("globalSpeedAdjustment", &D::globalSpeedAdjustment)
      .Field("levelSpeedOverrides", &D::levelSpeedOverrides)
      .Build();
}

}  // namespace MiniGames::DorozuzArorizi
