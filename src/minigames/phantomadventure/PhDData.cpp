/*
 * Describes the adventure's settings records to the engine, pairing a text name with a member
 * pointer for each listed field. There is no game logic here; the records are plain data that
 * other code reads.
 */
#include "minigames/phantomadventure/PhDData.h"

#include "engine/MemberTableBuilder.h"

namespace MiniGames::PhD {

// The member pointers are checked by the compiler but the text names are not: renaming a member
// breaks the build here, while a mistyped name goes unnoticed.
Engine::MemberTable WallSetting::MakeMemberTable() {
  using R = WallSetting;
  return Engine::MemberTableBuilder<R>("MiniGames.PhD.WallSetting")
      .Field("fromLevelDefId", &R::fromLevelDefId)
      .Field("toLevelDefId", &R::toLevelDefId)
      .Field("requiredKillCount", &R::requiredKillCount)
      .Build();
}

Engine::MemberTable PostProcessingSettings::MakeMemberTable() {
  using R = PostProcessingSettings;
  return Engine::MemberTableBuilder<R>("MiniGames.PhD.PostProcessingSettings")
      .Field("useColorGrading", &R::useColorGrading)
      .Field("useVignette", &R::useVignette)
      .Field("useBloom", &R::useBloom)
      .Field("useBeautify", &R::useBeautify)
      .Build();
}

// Holds one entry for each of three quality levels.
Engine::MemberTable PlatformPostProcessing::MakeMemberTable() {
  using R = PlatformPostProcessing;
  return Engine::MemberTableBuilder<R>("MiniGames.PhD.PlatformPostProcessing")
      .Field("lowQuality", &R::lowQuality)
      .Field("mediumQuality", &R::mediumQuality)
      .Field("highQuality", &R::highQuality)
      .Build();
}

// A field added to PhDData is not reachable through this table until it gets a line here. Among
// the platform post-processing blocks, only the Android one is listed.
Engine::MemberTable PhDData::MakeMemberTable() {
  using D = PhDData;
  return Engine::MemberTableBuilder<D>("MiniGames.PhD.PhDData")
      .Field("levelObjectsToDisable", &D::levelObjectsToDisable)
      .Field("activeLevelDefIds", &D::activeLevelDefIds)
      .Field("maxPhantomCoinsPerSeed", &D::maxPhantomCoinsPerSeed)
      .Field("seedsPerTree", &D::seedsPerTree)
      .Field("wallSettings", &D::wallSettings)
      .Field("okBaseValue", &D::okBaseValue)
      .Field("goodBaseValue", &D::goodBaseValue)
      .Field("greatBaseValue", &D::greatBaseValue)
      .Field("perfectBaseValue", &D::perfectBaseValue)
      .Field("multiplierIncreasePerLevel", &D::multiplierIncreasePerLevel)
      .Field("killBonusBase", &D::killBonusBase)
      .Field("killBonusIncreasePerLevel", &D::killBonusIncreasePerLevel)
      .Field("showPostProcessUIinDebug", &D::showPostProcessUIinDebug)
      .Field("_androidPlatformPP", &D::_androidPlatformPP)
      .Build();
}

}  // namespace MiniGames::PhD
