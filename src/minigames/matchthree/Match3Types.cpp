/*
 * Describes the match-three value types at run time: it turns a tile kind into printable text and
 * builds the member tables that tie string keys to the fields of the layout and level records. The
 * records nest, so a level's table reaches its waves, and a wave's table its phantoms.
 */
#include "minigames/matchthree/Match3Types.h"

#include "engine/MemberTableBuilder.h"

namespace MiniGames::Match3 {

// There is no default case, so a value outside the enum, such as 13, falls through to "Unknown".
// Empty is -1, which rules out using the value directly as an array index. The results are string
// literals, so callers may keep them and must not free them.
const char* TileTypeName(BoardTileType type) {
  switch (type) {
    case BoardTileType::Empty: return "Empty";
    case BoardTileType::RedMushroom: return "RedMushroom";
    case BoardTileType::GreenLeaf: return "GreenLeaf";
    case BoardTileType::YellowLightning: return "YellowLightning";
    case BoardTileType::BlueWaterDroplet: return "BlueWaterDroplet";
    case BoardTileType::OrangeSun: return "OrangeSun";
    case BoardTileType::PinkHeart: return "PinkHeart";
    case BoardTileType::Boomseed: return "Boomseed";
    case BoardTileType::Link: return "Link";
    case BoardTileType::Sapphire: return "Sapphire";
    case BoardTileType::BronzeKey: return "BronzeKey";
    case BoardTileType::SilverKey: return "SilverKey";
    case BoardTileType::GoldKey: return "GoldKey";
    case BoardTileType::Blocker: return "Blocker";
  }
  return "Unknown";
}

Engine::MemberTable BoardLayout::MakeMemberTable() {
  return Engine::MemberTableBuilder<BoardLayout>("MiniGames.Match3.BoardLayout")
      .Field("name", &BoardLayout::name)
      .Field("layout", &BoardLayout::layout)
      .Build();
}

// Keys are plain strings, so renaming a C++ member does not change its key.
Engine::MemberTable PhantomInfo::MakeMemberTable() {
  return Engine::MemberTableBuilder<PhantomInfo>("MiniGames.Match3.PhantomInfo")
      .Field("type", &PhantomInfo::type)
      .Field("useRandomRange", &PhantomInfo::useRandomRange)
      .Field("health", &PhantomInfo::health)
      .Field("healthRangeEnd", &PhantomInfo::healthRangeEnd)
      .Field("attackDamageBase", &PhantomInfo::attackDamageBase)
      .Field("attackDamageMaxBonus", &PhantomInfo::attackDamageMaxBonus)
      .Field("turnsToAttack", &PhantomInfo::turnsToAttack)
      .Field("startingTurnCount", &PhantomInfo::startingTurnCount)
      .Field("startingTurnCountEnd", &PhantomInfo::startingTurnCountEnd)
      .Build();
}

Engine::MemberTable WaveInfo::MakeMemberTable() {
  return Engine::MemberTableBuilder<WaveInfo>("MiniGames.Match3.WaveInfo").Field("phantoms", &WaveInfo::phantoms).Build();
}

// Fields left unset keep the header's defaults: layout index 0, no forced heart and no waves.
Engine::MemberTable LevelInfo::MakeMemberTable() {
  return Engine::MemberTableBuilder<LevelInfo>("MiniGames.Match3.LevelInfo")
      .Field("boardLayoutIndex", &LevelInfo::boardLayoutIndex)
      .Field("forceHeartAtStart", &LevelInfo::forceHeartAtStart)
      .Field("waves", &LevelInfo::waves)
      .Build();
}

}  // namespace MiniGames::Match3
