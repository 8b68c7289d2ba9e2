/*
 * Runs the board as a state machine stepped once a frame: tiles drop and refill until all is
 * still, the board then reads the pointer, a released chain of three or more is consumed tile by
 * tile, and the refill starts again. A board without a possible match is shuffled first. The grid
 * cell and the tile's own stored position mirror each other and must change together, while the
 * visible position follows later through the tile's movement steps. The chainer holds the ordered
 * chain, which also keeps those tiles from falling while they are in it.
 */
#include "minigames/matchthree/GameBoard.h"

#include <algorithm>
#include <cmath>

#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "minigames/matchthree/AttackManager.h"
#include "minigames/matchthree/BoardTile.h"
#include "minigames/matchthree/Match3Audio.h"
#include "ui/framework/UIUtils.h"
#include "util/SharedUtils.h"

namespace MiniGames::Match3 {

Engine::MemberTable GameBoard::MakeMemberTable() {
  return Engine::MemberTableBuilder<GameBoard>("MiniGames.Match3.GameBoard")
      .Field("tileTemplate", &GameBoard::tileTemplate)
      .Field("spawnParent", &GameBoard::spawnParent)
      .Field("tileGravity", &GameBoard::tileGravity)
      .Field("gridSize", &GameBoard::gridSize)
      .Field("powerUpChanceHeart", &GameBoard::powerUpChanceHeart)
      .Field("powerUpChanceBoomseed", &GameBoard::powerUpChanceBoomseed)
      .Field("powerUpChanceChain", &GameBoard::powerUpChanceChain)
      .Field("perTileChainClearTime", &GameBoard::perTileChainClearTime)
      .Field("hintTime", &GameBoard::hintTime)
      .Field("startTileAlpha", &GameBoard::startTileAlpha)
      .Field("endTileAlpha", &GameBoard::endTileAlpha)
      .Field("dimDuration", &GameBoard::dimDuration)
      .Field("chainer", &GameBoard::chainer)
      .Field("attackManager", &GameBoard::attackManager)
      .Build();
}
KVRT_BUNDLE_COMPONENT(GameBoard);

// Copies the editor fields alone; the grid, the power-up references and the turn state start
// fresh, so a copy builds its own tiles.
GameBoard::GameBoard(const GameBoard& other)
    : SceneBehaviour(other),
      tileTemplate(other.tileTemplate),
      spawnParent(other.spawnParent),
      tileGravity(other.tileGravity),
      gridSize(other.gridSize),
      powerUpChanceHeart(other.powerUpChanceHeart),
      powerUpChanceBoomseed(other.powerUpChanceBoomseed),
      powerUpChanceChain(other.powerUpChanceChain),
      perTileChainClearTime(other.perTileChainClearTime),
      hintTime(other.hintTime),
      startTileAlpha(other.startTileAlpha),
      endTileAlpha(other.endTileAlpha),
      dimDuration(other.dimDuration),
      chainer(other.chainer),
      attackManager(other.attackManager) {}

// Cells are stored row by row: with a grid size of 7, column 3 of row 2 is index 3 + 2 * 7 = 17. A
// negative size counts as 0. When the size changes, the old references are dropped without
// destroying their tiles; otherwise the call returns at once and is cheap to repeat.
void GameBoard::EnsureGrid() {
  const size_t cells = static_cast<size_t>(std::max(gridSize, 0)) * static_cast<size_t>(std::max(gridSize, 0));
  if (_gameBoardGrid.size() == cells) return;
  _gameBoardGrid.assign(cells, GameBoardCell{});
  _searchKinds.assign(cells, -1);
  _deadEnds.assign(cells, 0);
  _hitTiles.reserve(cells);
  _spawnedTiles.reserve(cells);
  _attackCandidates.reserve(cells);
  _shuffleTiles.reserve(cells);
  _shuffleCells.reserve(cells);
}

// Start resets the state, so a Setup made before it would not be picked up by Update.
void GameBoard::Start() {
  gameBoardState = GameBoardState::Unintialized;
  EnsureGrid();
  StartCoroutine(HintDetector());
}

void GameBoard::OnDestroy() { _gameBoardGrid.clear(); }

// Gives null outside the grid and after OnDestroy has emptied it, so callers may pass neighbour
// positions without checking them first.
BoardTile* GameBoard::TileAt(int32_t col, int32_t row) const {
  if (!InGrid(col, row) || _gameBoardGrid.empty()) return nullptr;
  return _gameBoardGrid[static_cast<size_t>(col + row * gridSize)].tile.get();
}

bool GameBoard::HasPowerUpHeart() const { return _powerUpHeart.get() != nullptr; }
bool GameBoard::HasPowerUpBoomseed() const { return _powerUpBoomseed.get() != nullptr; }
bool GameBoard::HasPowerUpLink() const { return _powerUpLink.get() != nullptr; }

// A covered tile, a blocker and a tile in the current chain stay where they are, and they also
// hold up the tiles above them.
bool GameBoard::CanFall(const BoardTile* tile) const {
  if (!tile || !tile->Moveable()) return false;
  if (const Chainer* c = chainer.get())
    for (const BoardTile* t : c->chain())
      if (t == tile) return false;
  return true;
}

// --- set-up and clean-up ---

void GameBoard::Setup(const BoardLayout& layout, bool forceHeartAtStart) {
  // Existing tiles are not removed here, and spawning overwrites a cell without destroying what it
  // held, so CleanUp has to come between two set-ups.
  EnsureGrid();
  std::vector<std::string_view> lines;
  std::string_view text = layout.layout;
  // A line feed at the very end of the text yields one more, empty line, which then counts as a
  // wrong row number.
  for (size_t at = 0;;) {
    const size_t lf = text.find('\n', at);
    lines.push_back(text.substr(at, lf == std::string_view::npos ? std::string_view::npos : lf - at));
    if (lf == std::string_view::npos) break;
    at = lf + 1;
  }
  if (static_cast<int32_t>(lines.size()) != gridSize) Dbg::LogError("Invalid Board Layout: Incorrect row size");
  int32_t randomCells = 0;
  for (int32_t r = 0; r < gridSize; ++r) {
    const int32_t index = gridSize - 1 - r;
    if (index < 0 || index >= static_cast<int32_t>(lines.size())) continue;  // a missing line: an empty row
    const std::string_view line = lines[static_cast<size_t>(index)];
    if (static_cast<int32_t>(line.size()) != gridSize) Dbg::LogError("Invalid Board Layout: Incorrect col size");
    for (int32_t c = 0; c < static_cast<int32_t>(line.size()) && c < gridSize; ++c) {
      BoardTileType type = BoardTileType::Empty;
      switch (line[static_cast<size_t>(c)]) {
        // A '0' leaves the cell empty for the first refill, which rolls a kind for it; it is
        // counted here for the heart chance.
        case '0': ++randomCells; break;
        case '1': type = BoardTileType::RedMushroom; break;
        case '2': type = BoardTileType::GreenLeaf; break;
        case '3': type = BoardTileType::YellowLightning; break;
        case '4': type = BoardTileType::BlueWaterDroplet; break;
        case '5': type = BoardTileType::OrangeSun; break;
        case 'H': type = BoardTileType::PinkHeart; break;
        case 'S': type = BoardTileType::Boomseed; break;
        case 'L': type = BoardTileType::Link; break;
        case 'B': type = BoardTileType::Blocker; break;
        default: break;
      }
      // The height offset of -1 puts the tile straight on its cell, without a fall.
      if (type != BoardTileType::Empty) SpawnTile(c, r, -1, type);
    }
  }
  // SpawnRoll divides the heart chance by this number, so the chance is spread over the random
  // cells as it later is over a chain's length.
  _lastChainLength = randomCells;
  ForceHeartSpawnNextTurn = forceHeartAtStart;
  gameBoardState = GameBoardState::Setup;
}

void GameBoard::CleanUp() {
  gameBoardState = GameBoardState::Unintialized;
  HeartChanceBoost = 0;
  // Tiles already handed to the attack manager have left the grid and are not destroyed here.
  for (GameBoardCell& cell : _gameBoardGrid) {
    if (BoardTile* t = cell.tile.get()) Engine::Object::Destroy(t->gameObject());
    cell.tile = nullptr;
  }
  _powerUpHeart = nullptr;
  _powerUpBoomseed = nullptr;
  _powerUpLink = nullptr;
}

// --- per frame ---

void GameBoard::Update() {
  // The checks below are not exclusive: a board that becomes Ready in the refill reads the pointer
  // in the same frame, and a chain released there begins to be consumed at once.
  if (gameBoardState == GameBoardState::Setup) {
    _explodingTiles = 0;
    gameBoardState = GameBoardState::MoveTiles;
    _doDimming = false;
    // No turn has been played yet, so the first refill must not wait for an attack to end.
    _attacksDone = true;
    RefillStep();
  } else if (gameBoardState == GameBoardState::MoveTiles) {
    RefillStep();
  }
  if (gameBoardState == GameBoardState::Ready) InputStep();
  if (gameBoardState == GameBoardState::ConsumingChain) ConsumeStep();
  if (gameBoardState == GameBoardState::ShuffleTiles) ShuffleMovement();
}

void GameBoard::RefillStep() {
  _spawnedTiles.clear();
  bool dropped = false;
  // The call stands left of the ||, so each column is processed even after one has already dropped
  // a tile.
  for (int32_t c = 0; c < gridSize; ++c) dropped = MoveTilesInColumn(c, true) || dropped;
  // The request waits for a frame that spawns something. If a heart is already on the board by
  // then, the request is used up without a change.
  if (ForceHeartSpawnNextTurn && !_spawnedTiles.empty()) {
    if (!HasPowerUpHeart()) {
      BoardTile* chosen = _spawnedTiles[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(_spawnedTiles.size())))];
      chosen->SetTileType(BoardTileType::PinkHeart);
      _powerUpHeart = chosen;
    }
    ForceHeartSpawnNextTurn = false;
  }
  const bool moving = MoveTiles();
  if (_doDimming) UpdateDimming();
  // Spawned tiles don't count as dropped, but they start above the grid and so count as moving.
  // The board is given back once nothing drops or moves and the attack has finished.
  if (!dropped && !moving && _attacksDone) gameBoardState = GameBoardState::Ready;
}

// Closes the gaps of a column from the bottom up, then spawns tiles for the gaps left. In a column
// of 4 with tiles in rows 1 and 3, they take rows 0 and 1, and new tiles for rows 2 and 3 start at
// heights 4 and 5. Just the cells change here; Fall moves the pictures. The result reports drops,
// not spawns.
bool GameBoard::MoveTilesInColumn(int32_t col, bool fallDelays) {
  bool dropped = false;
  for (int32_t r = 0; r < gridSize; ++r) {
    if (Cell(col, r).tile.get()) continue;
    for (int32_t above = r + 1; above < gridSize; ++above) {
      BoardTile* t = Cell(col, above).tile.get();
      if (!t) continue;
      if (CanFall(t)) {
        SetGridCell(t, col, r);
        dropped = true;
      }
      // The search ends at the nearest tile, even one that can't fall, so no tile passes through
      // another.
      break;
    }
  }
  int32_t spawned = 0;
  for (int32_t r = 0; r < gridSize; ++r) {
    bool blocked = false;
    for (int32_t above = r + 1; above < gridSize && !blocked; ++above) {
      const BoardTile* t = Cell(col, above).tile.get();
      // A gap under a stuck tile can't be filled from above and stays open for a diagonal slide
      // from a neighbouring column.
      blocked = t && !CanFall(t);
    }
    if (blocked || Cell(col, r).tile.get()) continue;
    SpawnTile(col, r, spawned++, BoardTileType::Empty);
  }
  // Staggers the fall so that tiles follow one another. With d = 0.02, row 0 waits 0.02, row 1
  // waits 0.02 + 0.02 + 0.06 = 0.10 and row 2 waits 0.18. A tile within half a unit of its cell,
  // or 1.5 or more above the one below, keeps the delay it has.
  if (fallDelays && spawned > 0) {
    const float d = Engine::Random::Range(0.0f, 0.06f);
    for (int32_t r = 0; r < gridSize; ++r) {
      BoardTile* t = Cell(col, r).tile.get();
      if (!t || t->position().y <= static_cast<float>(r) + 0.5f) continue;
      if (r == 0) {
        t->FallDelay = d;
      } else if (const BoardTile* below = Cell(col, r - 1).tile.get();
                 below && t->position().y - below->position().y < 1.5f) {
        t->FallDelay = d + below->FallDelay + 0.06f;
      }
    }
  }
  return dropped;
}

bool GameBoard::MoveTiles() {
  bool moving = false;
  for (int32_t c = 0; c < gridSize; ++c)
    for (int32_t r = 0; r < gridSize; ++r) {
      // When a tile slides away diagonally, its column closes up and another tile may take this
      // cell, so the cell is looked at again. The guard bounds these repeats.
      for (int guard = 0; guard < gridSize * gridSize; ++guard) {
        BoardTile* t = Cell(c, r).tile.get();
        if (!t) break;
        const float h = t->position().y;
        if (t->Fall(tileGravity)) {
          moving = true;
          break;
        }
        // The height was read before the step, so a landing bounces and sounds once, while a tile
        // already resting on its row stays quiet.
        if (h > static_cast<float>(r)) {
          t->Bounce();
          Match3Audio::PlayTileSettled();
        }
        if (!MoveTileToEmptyNeighbor(t)) break;
        moving = true;
      }
    }
  return moving;
}

// Slides a resting tile one row down to the side, trying the left first: from (2, 3) it takes (1,
// 2) if that is empty, even when (3, 2) is empty too. The column it leaves is then closed up
// without new delays.
bool GameBoard::MoveTileToEmptyNeighbor(BoardTile* tile) {
  const BoardPos at = tile->boardPos();
  if (!CanFall(tile) || at.row <= 0) return false;
  int32_t to = -1;
  if (InGrid(at.col - 1, at.row - 1) && !Cell(at.col - 1, at.row - 1).tile.get())
    to = at.col - 1;
  else if (InGrid(at.col + 1, at.row - 1) && !Cell(at.col + 1, at.row - 1).tile.get())
    to = at.col + 1;
  if (to < 0) return false;
  SetGridCell(tile, to, at.row - 1);
  MoveTilesInColumn(at.col, false);
  return true;
}

// A scripted pointer replaces touch and mouse entirely, and InputStep then leaves the chain for
// others to build.
GameBoard::Pointer GameBoard::ReadPointer() const {
  if (scriptedPointer) return pointer;
  Pointer p;
  p.held = Engine::Input::touchCount() > 0 || Engine::Input::GetMouseButton(0);
  p.overUI = p.held && UIUtils::InputOverUI();
  return p;
}

void GameBoard::InputStep() {
  if (!BoardHasMatch()) ShuffleBoard();
  _lastChainLength = 0;
  _doDimming = true;
  const Pointer p = ReadPointer();
  Chainer* c = chainer.get();
  if (p.held && !p.overUI) {
    if (c && !scriptedPointer) {
      const Engine::Vector3 screen = Engine::Input::touchCount() > 0
                                         ? Engine::Vector3(Engine::Input::GetTouch(0).position.x,
                                                           Engine::Input::GetTouch(0).position.y, 0)
                                         : Engine::Input::mousePosition();
      c->UpdateChain(screen);
    }
  } else if (_pointerWasHeld && c) {
    if (c->chain().size() < 3) {
      c->ClearChain();
    } else {
      _lastChainLength = static_cast<int32_t>(c->chain().size());
      gameBoardState = GameBoardState::ConsumingChain;
      // Cleared before the attack manager is told, so that the refill after this chain waits for
      // the attack.
      _attacksDone = false;
      if (AttackManager* a = attackManager.get()) a->OnChainCompleted();
      // Each chain starts with an empty hit list, so one chain hits a neighbouring tile at most
      // once.
      _hitTiles.clear();
      _showHintTimer = 0;
      DBG_LOG("#Match3# chain of " + std::to_string(_lastChainLength) + " released");
    }
  }
  _pointerWasHeld = p.held && !p.overUI;
  if (_doDimming) UpdateDimming();
}

// Takes at most one tile a frame from the front of the chain, in the order the player drew it.
// Once the chain is empty it waits for running explosions, then tells the attack manager and
// starts the refill.
void GameBoard::ConsumeStep() {
  Chainer* c = chainer.get();
  if (c && !c->chain().empty()) {
    _chainClearTileTimer -= Engine::Time::deltaTime();
    if (_chainClearTileTimer <= 0) {
      BoardTile* t = c->chain().front();
      // The position is copied because ConsumeTile may destroy the tile before the neighbours are
      // hit.
      const BoardPos at = t->boardPos();
      if (Cell(at.col, at.row).tile.get() == t) Cell(at.col, at.row).tile = nullptr;
      ConsumeTile(t);
      c->DestroyTileInChain(t);
      // Adding the interval keeps the overshoot: with 0.1 s per tile, a timer at -0.02 becomes
      // 0.08, so the average pace holds at uneven frame rates.
      _chainClearTileTimer += perTileChainClearTime;
      HitGameBoardCell(at.col - 1, at.row);
      HitGameBoardCell(at.col + 1, at.row);
      HitGameBoardCell(at.col, at.row - 1);
      HitGameBoardCell(at.col, at.row + 1);
    }
    return;
  }
  if (_explodingTiles > 0) return;
  if (c) c->ClearChain();
  if (AttackManager* a = attackManager.get())
    a->OnChainConsumed();
  else
    _attacksDone = true;
  gameBoardState = GameBoardState::MoveTiles;
  if (_doDimming) UpdateDimming();
}

// The caller must have emptied the tile's cell first. Clearing the power-up reference allows that
// kind to be rolled again, and a sorting order of gridSize + 1 lies above the highest order on the
// board, which is gridSize in row 0.
void GameBoard::ConsumeTile(BoardTile* tile) {
  if (_powerUpHeart.get() == tile) _powerUpHeart = nullptr;
  if (_powerUpBoomseed.get() == tile) _powerUpBoomseed = nullptr;
  if (_powerUpLink.get() == tile) _powerUpLink = nullptr;
  tile->SetDim(false, startTileAlpha, endTileAlpha, dimDuration);
  tile->SetSortingOrder(gridSize + 1);
  AttackManager* a = attackManager.get();
  if (tile->TileType() == BoardTileType::PinkHeart) {
    if (a) a->AddHeartTile(tile);
    else Engine::Object::Destroy(tile->gameObject());
  } else {
    if (a) a->AddTileToAttack(tile);
    else Engine::Object::Destroy(tile->gameObject());
  }
}

void GameBoard::HitGameBoardCell(int32_t col, int32_t row) {
  BoardTile* t = TileAt(col, row);
  if (!t || std::find(_hitTiles.begin(), _hitTiles.end(), t) != _hitTiles.end()) return;
  _hitTiles.push_back(t);
  // A cover takes the hit for what lies under it, so a covered Boomseed doesn't go off.
  if (t->TileModifier() != TileModifierType::None) {
    t->Hit();
  } else if (t->TileType() == BoardTileType::Boomseed) {
    StartCoroutine(BoomseedExplosionSequence(col, row));
  } else if (t->TileType() == BoardTileType::PinkHeart) {
    Cell(col, row).tile = nullptr;
    if (AttackManager* a = attackManager.get()) a->AddHeartTile(t);
    else Engine::Object::Destroy(t->gameObject());
  }
}

// Blows the centre, then after 0.1 s the 3 by 3 block around it and the four cells two steps away:
// from (3, 3) these reach (1, 3), (5, 3), (3, 1) and (3, 5). Other Boomseeds caught in it are
// queued as further centres. The counter raised here keeps ConsumeStep from starting the refill
// meanwhile.
Engine::Routine GameBoard::BoomseedExplosionSequence(int32_t col, int32_t row) {
  ++_explodingTiles;
  _explosionPositions.clear();
  _explosionPositions.push_back({col, row});
  while (!_explosionPositions.empty()) {
    const BoardPos p = _explosionPositions.front();
    _explosionPositions.pop_front();
    _explodingCentre = p;
    ExplodeTile(p.col, p.row);
    co_yield Engine::WaitForSeconds{0.1f};
    for (int32_t c = p.col - 1; c <= p.col + 1; ++c)
      for (int32_t r = p.row - 1; r <= p.row + 1; ++r)
        if (InGrid(c, r)) ExplodeTile(c, r);
    const BoardPos far[4] = {{p.col - 2, p.row}, {p.col + 2, p.row}, {p.col, p.row - 2}, {p.col, p.row + 2}};
    for (const BoardPos& f : far)
      if (InGrid(f.col, f.row)) ExplodeTile(f.col, f.row);
  }
  _explodingCentre = {-1, -1};
  --_explodingTiles;
}

// Covers and blockers give no protection here. A queued Boomseed is consumed at once too, since
// the queue holds positions rather than tiles.
void GameBoard::ExplodeTile(int32_t col, int32_t row) {
  BoardTile* t = TileAt(col, row);
  if (!t) return;
  if (t->TileType() == BoardTileType::Boomseed) {
    const BoardPos at{col, row};
    // The centre being blown is not queued again.
    if (!(at == _explodingCentre) &&
        std::find(_explosionPositions.begin(), _explosionPositions.end(), at) == _explosionPositions.end())
      _explosionPositions.push_back(at);
  }
  t->DoExplosionFX();
  Match3Audio::PlayTileBoomseedExplode();
  // A chained tile shows the effect but keeps its cell, because ConsumeStep still has to take it
  // in chain order.
  if (const Chainer* c = chainer.get())
    for (const BoardTile* chained : c->chain())
      if (chained == t) return;
  Cell(col, row).tile = nullptr;
  ConsumeTile(t);
}

// --- match search, shuffle, dimming ---

void GameBoard::FillSearchKinds() {
  // Empty cells, covered tiles and blockers become -1. The array uses the grid's own index order,
  // so a found index can be turned back into a cell.
  for (int32_t i = 0; i < gridSize * gridSize; ++i) {
    const BoardTile* t = _gameBoardGrid[static_cast<size_t>(i)].tile.get();
    _searchKinds[static_cast<size_t>(i)] = t && t->Moveable() ? static_cast<int8_t>(t->TileType()) : int8_t{-1};
  }
}

// A found path stays in _matchPath, which the hint reads; the next search may overwrite it.
bool GameBoard::BoardHasMatch() {
  EnsureGrid();
  FillSearchKinds();
  return HasMatch(_searchKinds.data(), gridSize, _deadEnds.data(), _matchPath);
}

bool GameBoard::IsMatchAtPosition(int32_t col, int32_t row) {
  EnsureGrid();
  if (!InGrid(col, row)) return false;
  FillSearchKinds();
  return IsMatchAt(_searchKinds.data(), gridSize, col, row, _deadEnds.data(), _matchPath);
}

// Deals the movable tiles out again over the cells they occupy, leaving covered tiles and blockers
// in place. The new order isn't searched for a match here: InputStep does that when the board is
// Ready again, and shuffles once more if there is none.
void GameBoard::ShuffleBoard() {
  _shuffleTiles.clear();
  _shuffleCells.clear();
  for (int32_t c = 0; c < gridSize; ++c)
    for (int32_t r = 0; r < gridSize; ++r) {
      BoardTile* t = Cell(c, r).tile.get();
      if (!t || !t->Moveable()) continue;
      if (!(t->boardPos() == BoardPos{c, r})) Dbg::LogError("Match 3 Shuffle Error");
      _shuffleTiles.push_back(t);
      _shuffleCells.push_back({c, r});
    }
  std::stable_sort(_shuffleTiles.begin(), _shuffleTiles.end(),
                   [](const BoardTile* a, const BoardTile* b) { return a->TileType() < b->TileType(); });
  bool three = false;
  // After the sort equal kinds lie side by side, so three in a row prove a kind has enough tiles:
  // for 1, 1, 2, 3, 3, 3 the test succeeds at the last one.
  for (size_t i = 2; i < _shuffleTiles.size() && !three; ++i)
    three = _shuffleTiles[i]->TileType() == _shuffleTiles[i - 1]->TileType() &&
            _shuffleTiles[i]->TileType() == _shuffleTiles[i - 2]->TileType();
  if (!three) {
    Dbg::LogError("Match3: Error shuffling board, no type has enough for match");
    for (size_t i = 0; i < 3 && i < _shuffleTiles.size(); ++i) _shuffleTiles[i]->SetTileType(BoardTileType::RedMushroom);
  }
  SharedUtils::ShuffleList(_shuffleCells);
  // All old cells are emptied before the new ones are written. The new cells are the same set in
  // another order, so none stays empty.
  for (size_t i = 0; i < _shuffleTiles.size(); ++i) {
    BoardTile* t = _shuffleTiles[i];
    if (Cell(t->boardPos().col, t->boardPos().row).tile.get() == t) Cell(t->boardPos().col, t->boardPos().row).tile = nullptr;
  }
  for (size_t i = 0; i < _shuffleTiles.size(); ++i) {
    BoardTile* t = _shuffleTiles[i];
    Cell(_shuffleCells[i].col, _shuffleCells[i].row).tile = t;
    t->boardPos() = _shuffleCells[i];
    NameTile(t);
    t->SetSortingOrder(gridSize - _shuffleCells[i].row);
  }
  gameBoardState = GameBoardState::ShuffleTiles;
}

void GameBoard::ShuffleMovement() {
  bool moved = false;
  for (GameBoardCell& cell : _gameBoardGrid) {
    BoardTile* t = cell.tile.get();
    if (!t || !t->Moveable()) continue;
    const Engine::Vector3 target(static_cast<float>(t->boardPos().col), static_cast<float>(t->boardPos().row), 0);
    // The call stands left of the ||, so each tile takes its step even when another is already
    // known to be moving.
    moved = t->MoveTowards(target, 10, 0, true) || moved;
  }
  if (!moved) gameBoardState = GameBoardState::MoveTiles;
}

// Mirrors the chaining rules: after a RedMushroom, other RedMushrooms and Links stay bright, and
// after a Link everything except hearts and Boomseeds does. Chained tiles are never dimmed while
// the chain lasts. With no chain, the whole board is dim unless it is Ready.
void GameBoard::UpdateDimming() {
  const Chainer* c = chainer.get();
  const BoardTile* last = c && !c->chain().empty() ? c->chain().back() : nullptr;
  for (GameBoardCell& cell : _gameBoardGrid) {
    BoardTile* t = cell.tile.get();
    if (!t) continue;
    bool dim;
    if (!last) {
      dim = gameBoardState != GameBoardState::Ready;
    } else if (t->Highlighted()) {
      dim = false;
    } else if (last->TileType() == BoardTileType::PinkHeart || last->TileType() == BoardTileType::Boomseed) {
      dim = true;
    } else if (last->TileType() == BoardTileType::Link) {
      dim = t->TileType() == BoardTileType::PinkHeart || t->TileType() == BoardTileType::Boomseed;
    } else {
      dim = t->TileType() != last->TileType() && t->TileType() != BoardTileType::Link;
    }
    t->SetDim(dim, startTileAlpha, endTileAlpha, dimDuration);
  }
}

// --- spawning ---

BoardTileType GameBoard::SpawnRoll() const {
  // Dividing by the chain's length keeps long chains from making a heart much likelier: with a
  // chance of 0.3, a boost of 0.06 and 6 tiles, each roll has 0.36 / 6 = 0.06. The later rolls
  // happen just when the earlier ones fail, and a power-up already on the board is not rolled
  // again.
  if (!HasPowerUpHeart() &&
      Engine::Random::value() <= (powerUpChanceHeart + HeartChanceBoost) / static_cast<float>(_lastChainLength))
    return BoardTileType::PinkHeart;
  if (!HasPowerUpBoomseed() && Engine::Random::value() <= powerUpChanceBoomseed) return BoardTileType::Boomseed;
  if (!HasPowerUpLink() && Engine::Random::value() <= powerUpChanceChain) return BoardTileType::Link;
  return BoardTile::PickRandomStandardType();
}

// A negative height offset places the tile on its cell; otherwise it starts above the grid at
// gridSize plus the offset, so several spawns in one column don't overlap. Empty as the forced
// kind means the kind is rolled.
BoardTile* GameBoard::SpawnTile(int32_t col, int32_t row, int32_t heightOffset, BoardTileType forced) {
  if (!InGrid(col, row)) return nullptr;
  Engine::Transform* parent = spawnParent.get() ? spawnParent.get() : transform();
  BoardTile* tile = nullptr;
  if (const Engine::GameObject* t = tileTemplate.get()) {
    Engine::GameObject* made = Engine::GameObject::Instantiate(*t, parent);
    tile = made->GetComponent<BoardTile>();
    if (!tile) tile = made->AddComponent<BoardTile>();
  } else {
    Engine::GameObject* made = Engine::GameObject::Create("BoardTile");
    made->transform()->SetParent(parent, false);
    tile = made->AddComponent<BoardTile>();
  }
  tile->transform()->SetAsFirstSibling();
  const float y = heightOffset < 0 ? static_cast<float>(row) : static_cast<float>(gridSize + heightOffset);
  tile->SetLocalPosition({static_cast<float>(col), y, 0});
  tile->boardPos() = {col, row};
  NameTile(tile);
  tile->SetTileType(forced == BoardTileType::Empty ? SpawnRoll() : forced);
  if (tile->TileType() == BoardTileType::PinkHeart) _powerUpHeart = tile;
  if (tile->TileType() == BoardTileType::Boomseed) _powerUpBoomseed = tile;
  if (tile->TileType() == BoardTileType::Link) _powerUpLink = tile;
  Cell(col, row).tile = tile;
  // Lower rows are drawn in front: row 0 gets gridSize and the top row gets 1.
  tile->SetSortingOrder(gridSize - row);
  _spawnedTiles.push_back(tile);
  return tile;
}

// Moves a tile between cells and keeps the grid, its stored position, name and sorting order in
// step. The target should be empty, as a tile there would lose its cell. The picture doesn't move
// here.
void GameBoard::SetGridCell(BoardTile* tile, int32_t col, int32_t row) {
  if (!tile || !InGrid(col, row)) return;
  const BoardPos old = tile->boardPos();
  if (old == BoardPos{col, row} && Cell(col, row).tile.get() == tile) return;
  Cell(col, row).tile = tile;
  // The old cell is emptied just when it still holds this tile, so a tile that has since taken it
  // is not lost.
  if (InGrid(old.col, old.row) && Cell(old.col, old.row).tile.get() == tile) Cell(old.col, old.row).tile = nullptr;
  tile->boardPos() = {col, row};
  NameTile(tile);
  tile->SetSortingOrder(gridSize - row);
}

void GameBoard::NameTile(BoardTile* tile) {
  tile->gameObject()->SetName("Tile_" + std::to_string(tile->boardPos().col) + "_" + std::to_string(tile->boardPos().row));
}

// --- hint and board attack ---

Engine::Routine GameBoard::HintDetector() {
  for (;;) {
    if (gameBoardState == GameBoardState::Ready) {
      // Time counts while the board is Ready, even during a drag, but the hint waits until the
      // chain is empty.
      _showHintTimer += Engine::Time::deltaTime();
      const Chainer* c = chainer.get();
      if (_showHintTimer > hintTime && (!c || c->chain().empty())) {
        if (BoardHasMatch()) {
          // A copy is needed because InputStep searches again on each Ready frame and overwrites
          // the path while this routine waits between tiles.
          const MatchPath path = _matchPath;
          for (int32_t i = 0; i < path.length; ++i) {
            const int32_t cell = path.cells[i];
            if (BoardTile* t = TileAt(cell % gridSize, cell / gridSize)) t->ShowHint();
            co_yield Engine::WaitForSeconds{0.25f};
          }
        }
        _showHintTimer = 0;
      }
    }
    co_yield nullptr;
  }
}

// Puts the cover on one random tile that has none and is no blocker; without such a tile nothing
// happens. The covered tile can then neither fall nor be chained until hits remove the cover.
void GameBoard::OnBoardAttack(TileModifierType modifier) {
  _attackCandidates.clear();
  for (int32_t c = 0; c < gridSize; ++c)
    for (int32_t r = 0; r < gridSize; ++r)
      if (BoardTile* t = Cell(c, r).tile.get();
          t && t->TileModifier() == TileModifierType::None && t->TileType() != BoardTileType::Blocker)
        _attackCandidates.push_back(t);
  if (_attackCandidates.empty()) return;
  BoardTile* chosen = _attackCandidates[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(_attackCandidates.size())))];
  chosen->SetTileModifier(modifier);
}

// --- the chainer ---

Engine::MemberTable Chainer::MakeMemberTable() {
  return Engine::MemberTableBuilder<Chainer>("MiniGames.Match3.Chainer")
      .Field("board", &Chainer::board)
      .Field("chainLineOffset", &Chainer::chainLineOffset)
      .Build();
}
KVRT_BUNDLE_COMPONENT(Chainer);

void Chainer::UpdateChain(Engine::Vector3 screenPoint) {
  GameBoard* b = board.get();
  if (!b) return;
  Engine::Vector3 point(0, 0, 0);
  if (const Engine::Camera* cam = Engine::Camera::main()) {
    const Engine::Ray ray = cam->ScreenPointToRay(screenPoint);
    if (std::abs(ray.direction.z) > 1e-6f) {
      // Finds where the ray meets the plane z = 0: from z -10 with a direction z of 1 the distance
      // is 10. A negative distance lies behind the camera and is not used.
      const float d = -ray.origin.z / ray.direction.z;
      if (d >= 0) point = ray.GetPoint(d);
    }
  }
  // The tiles' collision shapes are unit squares centred on their cells.
  const Engine::Vector3 local = b->transform()->InverseTransformPoint(point);
  // Adding a half before rounding down picks the nearest cell: 2.4 gives 2, 2.6 gives 3, and -0.6
  // gives -1, which is off the board.
  const int32_t col = static_cast<int32_t>(std::floor(local.x + 0.5f));
  const int32_t row = static_cast<int32_t>(std::floor(local.y + 0.5f));
  BoardTile* touched = b->TileAt(col, row);
  // A tile owns its cell before its picture arrives there, so a tile still falling is touched just
  // where it is seen.
  if (touched && (std::abs(touched->position().x - local.x) > 0.5f || std::abs(touched->position().y - local.y) > 0.5f))
    touched = nullptr;
  TouchTile(touched);
}

// Going back to the tile before the last removes the last one: in a chain A, B, C, touching B
// drops C, while touching A does nothing. Touching no tile leaves the chain as it is.
void Chainer::TouchTile(BoardTile* touched) {
  if (!touched) return;
  const auto found = std::find(_chain.begin(), _chain.end(), touched);
  if (found != _chain.end()) {
    if (_chain.size() >= 2 && touched == _chain[_chain.size() - 2]) RemoveFromChain(_chain.back());
    return;
  }
  if (CanChainTile(_chain.empty() ? nullptr : _chain.back(), touched)) {
    if (_chain.empty()) _chainType = touched->TileType();
    AddToChain(touched);
  }
}

// The next tile must be one of the eight around the last. A heart or Boomseed can't be followed or
// joined to a chain. A Link lets the kind change: red, Link, green is allowed, after which just
// green or another Link fits.
bool Chainer::CanChainTile(const BoardTile* last, const BoardTile* next) const {
  if (!next || next->TileModifier() != TileModifierType::None || next->TileType() == BoardTileType::Blocker) return false;
  if (!last) return true;
  if (std::abs(last->boardPos().col - next->boardPos().col) > 1 || std::abs(last->boardPos().row - next->boardPos().row) > 1)
    return false;
  const BoardTileType lt = last->TileType(), nt = next->TileType();
  if (lt == BoardTileType::PinkHeart || lt == BoardTileType::Boomseed) return false;
  if (lt == BoardTileType::Link) return nt != BoardTileType::PinkHeart && nt != BoardTileType::Boomseed;
  return nt == _chainType || nt == BoardTileType::Link;
}

void Chainer::AddToChain(BoardTile* tile) {
  tile->OnChained();
  _chain.push_back(tile);
  SetNeighborsActive(tile, true);
  // Power-up kinds leave the chain's kind alone, so a Link after a red tile still remembers red.
  if (!BoardTile::IsPowerUpType(tile->TileType())) _chainType = tile->TileType();
  RedrawLine();
}

// Undoes AddToChain step by step; the neighbours must be lowered once for each time they were
// raised, or they would stay lit.
void Chainer::RemoveFromChain(BoardTile* tile) {
  tile->UnChained();
  _chain.erase(std::remove(_chain.begin(), _chain.end(), tile), _chain.end());
  SetNeighborsActive(tile, false);
  // When a power-up is now last, the kind comes from the tile before it. Taking green off red,
  // Link, green brings back red, which is still right if the Link is removed next.
  if (_chain.size() >= 2 && BoardTile::IsPowerUpType(_chain.back()->TileType()))
    _chainType = _chain[_chain.size() - 2]->TileType();
  RedrawLine();
}

void Chainer::ClearChain() {
  for (BoardTile* t : _chain) {
    t->UnChained();
    SetNeighborsActive(t, false);
  }
  _chain.clear();
  RedrawLine();
}

// Unlike RemoveFromChain this touches nothing on the tile, which may already be destroyed; the
// pointer is merely compared.
void Chainer::DestroyTileInChain(BoardTile* tile) {
  _chain.erase(std::remove(_chain.begin(), _chain.end(), tile), _chain.end());
  RedrawLine();
}

// Lights the four side neighbours, the same cells ConsumeStep later hits, so the player sees which
// hearts and Boomseeds the chain will set off. Diagonal cells can be chained but are not lit.
void Chainer::SetNeighborsActive(BoardTile* tile, bool active) {
  const GameBoard* b = board.get();
  if (!b || !tile) return;
  const BoardPos p = tile->boardPos();
  const BoardPos around[4] = {{p.col - 1, p.row}, {p.col + 1, p.row}, {p.col, p.row - 1}, {p.col, p.row + 1}};
  for (const BoardPos& n : around)
    if (BoardTile* t = b->TileAt(n.col, n.row)) t->SetPowerUpActive(active);
}

void Chainer::RedrawLine() {
  // The line is rebuilt from the whole chain after a change, and a single tile draws none.
  chainLinePoints.clear();
  if (_chain.size() < 2) return;
  for (const BoardTile* t : _chain) chainLinePoints.push_back(t->Center() + chainLineOffset);
}

}  // namespace MiniGames::Match3
