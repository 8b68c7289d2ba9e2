#pragma once
// The value types of the match-three battle: tile kinds and covers, the board's states, a cell
// address, a board layout text, and the level records.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/MemberTable.h"

namespace MiniGames::Match3 {

enum class BoardTileType : int32_t {
  Empty = -1,
  RedMushroom = 0,
  GreenLeaf = 1,
  YellowLightning = 2,
  BlueWaterDroplet = 3,
  OrangeSun = 4,
  PinkHeart = 5,
  Boomseed = 6,
  Link = 7,
  Sapphire = 8,
  BronzeKey = 9,
  SilverKey = 10,
  GoldKey = 11,
  Blocker = 12,
};

// A cover on a tile; the hits that remove it are its value plus one.
enum class TileModifierType : int32_t { None = -1, Sludge = 0, Spikes = 1 };

enum class GameBoardState : int32_t {
  Unintialized = 0,
  Setup = 1,
  MoveTiles = 2,
  Ready = 3,
  ConsumingChain = 4,
  GameOver = 5,
  ShuffleTiles = 6,
};

enum class PlayerAttackType : int32_t { None = 0, Basic = 1, Super = 2, Mega = 3 };

enum class PhantomType : int32_t { Standard = 0, Spiky = 1, Heavy = 2 };

const char* TileTypeName(BoardTileType type);

// A cell: column 0 at the left, row 0 at the bottom.
struct BoardPos {
  int32_t col = 0;
  int32_t row = 0;
  bool operator==(const BoardPos&) const = default;
};

// gridSize lines split at LF, the first line the top row; see GameBoard::Setup.
struct BoardLayout {
  KVRT_MEMBERS(BoardLayout)

 public:
  std::string name;
  std::string layout;
};

struct PhantomInfo {
  KVRT_MEMBERS(PhantomInfo)

 public:
  PhantomType type = PhantomType::Standard;
  bool useRandomRange = false;
  float health = 0;
  float healthRangeEnd = 0;
  float attackDamageBase = 0;
  float attackDamageMaxBonus = 0;
  int32_t turnsToAttack = 0;
  int32_t startingTurnCount = 0;
  int32_t startingTurnCountEnd = 0;
};

struct WaveInfo {
  KVRT_MEMBERS(WaveInfo)

 public:
  std::vector<PhantomInfo> phantoms;
};

struct LevelInfo {
  KVRT_MEMBERS(LevelInfo)

 public:
  int32_t boardLayoutIndex = 0;  // -1: a random layout
  bool forceHeartAtStart = false;
  std::vector<WaveInfo> waves;
};

}  // namespace MiniGames::Match3
