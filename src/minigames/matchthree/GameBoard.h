#pragma once
// The match-three board: a square grid of cells holding tiles, built from a layout text, refilled
// by gravity with diagonal slides, chained by the player through `Chainer`, consumed one tile per
// `perTileChainClearTime` with hits on the neighbours and boomseed blasts, shuffled when no match
// is left, with hints after `hintTime` and the phantoms' board attacks. The board sits at the
// origin of the tiles' parent: cell (col, row) is at (col, row, 0).
//
// Per frame: Setup → MoveTiles at once; MoveTiles refills; Ready takes input (shuffling first
// when there is no match); ConsumingChain eats the chain; ShuffleTiles moves tiles to their new
// cells. Consumed tiles go to the attack manager (or are destroyed when the board has none).
#include <cstdint>
#include <deque>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "minigames/matchthree/MatchSearch.h"
#include "minigames/matchthree/Match3Types.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace MiniGames::Match3 {

class AttackManager;
class BoardTile;
class Chainer;

struct GameBoardCell {
  Engine::Ref<BoardTile> tile;
};

class GameBoard : public SceneBehaviour {
  KVRT_TYPE(GameBoard, SceneBehaviour, "MiniGames.Match3.GameBoard")
  KVRT_MEMBERS(GameBoard)

 public:
  GameBoard() = default;
  GameBoard(const GameBoard& other);

  Engine::Ref<Engine::GameObject> tileTemplate;
  Engine::Ref<Engine::Transform> spawnParent;
  float tileGravity = -6;
  int32_t gridSize = 8;
  float powerUpChanceHeart = 0.05f;
  float powerUpChanceBoomseed = 0.02f;
  float powerUpChanceChain = 0.02f;
  float perTileChainClearTime = 0.1f;
  float hintTime = 1;
  float startTileAlpha = 1, endTileAlpha = 0.5f, dimDuration = 0.125f;

  // Set by the game manager (or a test); the board runs without them.
  Engine::Ref<Chainer> chainer;
  Engine::Ref<AttackManager> attackManager;

  GameBoardState gameBoardState = GameBoardState::Unintialized;
  float HeartChanceBoost = 0;
  bool ForceHeartSpawnNextTurn = false;

  void Setup(const BoardLayout& layout, bool forceHeartAtStart);
  void Setup() { gameBoardState = GameBoardState::Setup; }
  void OnGameOver() { gameBoardState = GameBoardState::GameOver; }
  void CleanUp();
  void OnBoardAttack(TileModifierType modifier);
  void OnAttacksDone() { _attacksDone = true; }
  void SetAttacksDone(bool done) { _attacksDone = done; }

  bool HasPowerUpHeart() const;
  bool HasPowerUpBoomseed() const;
  bool HasPowerUpLink() const;

  // The cell's tile, none outside the grid.
  BoardTile* TileAt(int32_t col, int32_t row) const;
  bool InGrid(int32_t col, int32_t row) const { return col >= 0 && row >= 0 && col < gridSize && row < gridSize; }
  // Match search over the board's tiles (reused lists); the path of the last search is kept.
  bool BoardHasMatch();
  bool IsMatchAtPosition(int32_t col, int32_t row);
  const MatchPath& lastMatchPath() const { return _matchPath; }
  int32_t lastChainLength() const { return _lastChainLength; }
  bool explodingTiles() const { return _explodingTiles > 0; }
  float showHintTimer() const { return _showHintTimer; }

  // The steps, public for the game's tests and the console.
  void RefillStep();
  void ShuffleBoard();
  void UpdateDimming();
  void HitGameBoardCell(int32_t col, int32_t row);
  // Spawns a tile; a negative height offset places it in its cell, else above the board.
  BoardTile* SpawnTile(int32_t col, int32_t row, int32_t heightOffset, BoardTileType forced);
  void SetGridCell(BoardTile* tile, int32_t col, int32_t row);
  // The press state of the primary pointer, read from the input each frame unless a test sets it.
  struct Pointer {
    bool held = false;
    bool overUI = false;
  };
  bool scriptedPointer = false;
  Pointer pointer;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void EnsureGrid();
  bool MoveTilesInColumn(int32_t col, bool fallDelays);
  bool MoveTiles();
  bool MoveTileToEmptyNeighbor(BoardTile* tile);
  void InputStep();
  void ConsumeStep();
  void ConsumeTile(BoardTile* tile);
  void ExplodeTile(int32_t col, int32_t row);
  void ShuffleMovement();
  BoardTileType SpawnRoll() const;
  bool CanFall(const BoardTile* tile) const;
  GameBoardCell& Cell(int32_t col, int32_t row) { return _gameBoardGrid[static_cast<size_t>(col + row * gridSize)]; }
  Pointer ReadPointer() const;
  Engine::Routine HintDetector();
  Engine::Routine BoomseedExplosionSequence(int32_t col, int32_t row);
  void FillSearchKinds();
  // A tile's object is named after its cell, "Tile_<col>_<row>".
  static void NameTile(BoardTile* tile);

  std::vector<GameBoardCell> _gameBoardGrid;
  float _chainClearTileTimer = 0;
  float _showHintTimer = 0;
  int32_t _lastChainLength = 0;
  Engine::Ref<BoardTile> _powerUpHeart, _powerUpBoomseed, _powerUpLink;
  bool _doDimming = false;
  bool _attacksDone = true;
  int32_t _explodingTiles = 0;  // running explosion sequences
  bool _pointerWasHeld = false;
  std::deque<BoardPos> _explosionPositions;
  BoardPos _explodingCentre{-1, -1};
  std::vector<BoardTile*> _hitTiles;
  std::vector<BoardTile*> _spawnedTiles;
  std::vector<BoardTile*> _attackCandidates;
  std::vector<BoardTile*> _shuffleTiles;
  std::vector<BoardPos> _shuffleCells;
  std::vector<int8_t> _searchKinds;
  std::vector<uint8_t> _deadEnds;
  MatchPath _matchPath;
};

// Draws the chain: the tiles the finger passed over, in order, under the rules of `CanChainTile`.
class Chainer : public SceneBehaviour {
  KVRT_TYPE(Chainer, SceneBehaviour, "MiniGames.Match3.Chainer")
  KVRT_MEMBERS(Chainer)

 public:
  Chainer() = default;
  Chainer(const Chainer& other) : SceneBehaviour(other) {}

  Engine::Ref<GameBoard> board;
  Engine::Vector3 chainLineOffset;
  std::vector<Engine::Vector3> chainLinePoints;

  const std::vector<BoardTile*>& chain() const { return _chain; }
  BoardTileType chainType() const { return _chainType; }
  // One frame of a held pointer at the screen point; the touched tile is found on the board plane.
  void UpdateChain(Engine::Vector3 screenPoint);
  // The same with the touched tile already found (none: nothing happens).
  void TouchTile(BoardTile* touched);
  bool CanChainTile(const BoardTile* last, const BoardTile* next) const;
  void ClearChain();
  void DestroyTileInChain(BoardTile* tile);
  void SetNeighborsActive(BoardTile* tile, bool active);

 private:
  void AddToChain(BoardTile* tile);
  void RemoveFromChain(BoardTile* tile);
  void RedrawLine();

  std::vector<BoardTile*> _chain;
  BoardTileType _chainType = BoardTileType::Empty;
};

}  // namespace MiniGames::Match3
