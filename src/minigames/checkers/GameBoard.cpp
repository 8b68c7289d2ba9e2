/*
 * Ties the checkers scene to the plain move rules: it places the pieces, reads cells and pieces
 * into a grid of sides, and turns the rules' moves back into cell references. Setup has to run
 * first, because lookups, snapshots and move searches read the `_board` table it fills. MoveMaker
 * leaves its result in `movesAvailable`, where GetMove finds a move by its end cell. Taps go from
 * Update to the CheckerManager instance, whose `turnMovesAvailable` feeds MoveMaker as the chain
 * so far.
 */
#include "minigames/checkers/GameBoard.h"

#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "minigames/checkers/CheckerManager.h"

namespace MiniGames::PVPCheckers {

Engine::MemberTable CheckerPiece::MakeMemberTable() {
  using P = CheckerPiece;
  return Engine::MemberTableBuilder<P>("MiniGames.PVPCheckers.CheckerPiece")
      .Field("standard", &P::standard)
      .Field("king", &P::king)
      .Field("coinHighlight", &P::coinHighlight)
      .Field("kingHighlight", &P::kingHighlight)
      .Field("standardJumpLength", &P::standardJumpLength)
      .Field("standardBreakLength", &P::standardBreakLength)
      .Field("kingJumpLength", &P::kingJumpLength)
      .Field("kingDieLength", &P::kingDieLength)
      .Field("kingKingLength", &P::kingKingLength)
      .Field("startJumpWaitStandard", &P::startJumpWaitStandard)
      .Field("startJumpWaitKing", &P::startJumpWaitKing)
      .Field("gemWaitStandard", &P::gemWaitStandard)
      .Field("gemWaitKing", &P::gemWaitKing)
      .Field("turnWaitStandard", &P::turnWaitStandard)
      .Field("turnWaitKing", &P::turnWaitKing)
      .Field("isKing", &P::isKing)
      .Field("checkerType", &P::checkerType)
      .Build();
}
KVRT_BUNDLE_COMPONENT(CheckerPiece);

Engine::MemberTable GameBoardCell::MakeMemberTable() {
  // `coin`, `gridPos` and `highlight` stay out of the table because Place, Setup and Start fill
  // them at run time.
  return Engine::MemberTableBuilder<GameBoardCell>("MiniGames.PVPCheckers.GameBoardCell")
      .Field("highlightTemplate", &GameBoardCell::highlightTemplate)
      .Build();
}
KVRT_BUNDLE_COMPONENT(GameBoardCell);

Engine::MemberTable GameBoard::MakeMemberTable() {
  using B = GameBoard;
  return Engine::MemberTableBuilder<B>("MiniGames.PVPCheckers.GameBoard")
      .Field("gameCamera", &B::gameCamera)
      .Field("alphaCoin", &B::alphaCoin)
      .Field("phantomCoin", &B::phantomCoin)
      .Field("boardSquares", &B::boardSquares)
      .Build();
}
KVRT_BUNDLE_COMPONENT(GameBoard);

// Both markers are written on each call, so a piece crowned since the last call also loses its
// plain marker.
void CheckerPiece::SetPickUpHighlight(bool on) {
  if (Engine::GameObject* h = coinHighlight.get()) h->SetActive(on && !isKing);
  if (Engine::GameObject* h = kingHighlight.get()) h->SetActive(on && isKing);
}

void GameBoardCell::Start() {
  // The marker is a hidden child at the cell's origin. Without a template `highlight` stays empty,
  // SetHighlight does nothing and HighlightOn answers false.
  if (const Engine::GameObject* source = highlightTemplate.get()) {
    Engine::GameObject* marker = Engine::GameObject::Instantiate(*source, transform());
    marker->transform()->SetLocalPosition({0, 0, 0});
    marker->SetActive(false);
    highlight = marker;
  }
}

void GameBoardCell::SetHighlight(bool on) {
  if (Engine::GameObject* marker = highlight.get()) marker->SetActive(on);
}

bool GameBoardCell::HighlightOn() const {
  const Engine::GameObject* marker = highlight.get();
  return marker && marker->activeSelf();
}

void GameBoard::Setup() {
  movesAvailable.clear();
  // Pieces are placed only on a complete list of 32 cells, while the table below is built for any
  // size, with empty references for absent entries. Entry 13, for example, becomes row 3, column
  // 1.
  if (boardSquares.size() == 32) {
    for (size_t i = 0; i < 12; ++i) Place(alphaCoin.get(), boardSquares[i].get());
    for (size_t i = 31; i >= 20; --i) Place(phantomCoin.get(), boardSquares[i].get());
  }
  for (int32_t r = 0; r < CheckersRules::kRows; ++r)
    for (int32_t c = 0; c < CheckersRules::kCols; ++c) {
      const size_t entry = static_cast<size_t>(r * CheckersRules::kCols + c);
      _board[r][c] = entry < boardSquares.size() ? boardSquares[entry] : Engine::Ref<GameBoardCell>();
      if (GameBoardCell* cell = _board[r][c].get()) cell->gridPos = {r, c};
    }
}

// The piece is not made a child of the cell; it only takes over its position. `cell->coin` is
// therefore the one link between them, and a move has to update it as well as the transform.
CheckerPiece* GameBoard::Place(const CheckerPiece* source, GameBoardCell* cell) {
  if (!source || !cell) return nullptr;
  CheckerPiece* piece = Engine::GameObject::Instantiate(*source);
  piece->gameObject()->SetActive(true);
  piece->transform()->SetPosition(cell->transform()->position());
  cell->coin = piece;
  return piece;
}

// With `mirror`, (2, 1) becomes (5, 2) in the caller's own record, even when the result is null.
// Passing the same record through twice turns it back.
GameBoardCell* GameBoard::GetCell(GridPos& pos, bool mirror) const {
  if (mirror) pos = CheckersRules::Mirror(pos);
  if (!CheckersRules::OnBoard(pos)) return nullptr;
  return _board[pos.row][pos.col].get();
}

// Built afresh from the `coin` references on each call, so it is right only once a move has
// updated them. An absent cell reads as Empty.
CheckersRules::Grid GameBoard::Snapshot() const {
  CheckersRules::Grid grid{};
  for (int32_t r = 0; r < CheckersRules::kRows; ++r)
    for (int32_t c = 0; c < CheckersRules::kCols; ++c) {
      const GameBoardCell* cell = _board[r][c].get();
      const CheckerPiece* piece = cell ? cell->coin.get() : nullptr;
      if (piece)
        grid[CheckersRules::Index({r, c})] =
            piece->checkerType == CheckerPiece::CheckerType::LocalPlayer ? CellSide::Local : CellSide::Opponent;
    }
  return grid;
}

GameBoardCell* GameBoard::CellOf(const CheckerPiece* piece) const {
  if (!piece) return nullptr;
  for (const auto& row : _board)
    for (const auto& ref : row)
      if (GameBoardCell* cell = ref.get(); cell && cell->coin.get() == piece) return cell;
  return nullptr;
}

// The old list goes first, even when `start` is null, so pointers obtained from GetMove do not
// outlive this call. Copy a MoveInfo before searching again.
void GameBoard::MoveMaker(GameBoardCell* start, bool king, bool highlight, bool jumpsOnly, bool local) {
  SetMoveHighlights(false);
  if (!start) return;
  std::vector<RuleMove> chain;
  if (CheckerManager* game = CheckerManager::instance())
    for (const MoveInfo& leg : game->turnMovesAvailable) {
      // These start markers light up whatever `highlight` says. SetMoveHighlights walks end cells
      // only, so it does not clear them.
      if (GameBoardCell* from = leg.startCell.get()) from->SetHighlight(true);
      const GameBoardCell* from = leg.startCell.get();
      const GameBoardCell* to = leg.endCell.get();
      const GameBoardCell* over = leg.jumpedCell.get();
      // A leg counts only while both its cells exist. A simple leg goes in without a jumped cell,
      // which FindMove skips.
      if (from && to) chain.push_back({from->gridPos, to->gridPos, over ? std::optional(over->gridPos) : std::nullopt});
    }
  for (const RuleMove& move : CheckersRules::MoveMaker(Snapshot(), start->gridPos, king, jumpsOnly, local, chain)) {
    MoveInfo info;
    info.startCell = _board[move.start.row][move.start.col];
    info.endCell = _board[move.end.row][move.end.col];
    if (move.jumped) info.jumpedCell = _board[move.jumped->row][move.jumped->col];
    movesAvailable.push_back(info);
    if (highlight)
      if (GameBoardCell* end = info.endCell.get()) end->SetHighlight(true);
  }
}

// The moves of one piece all end on different cells, so the first match is the only one. The
// pointer leads into `movesAvailable` and is valid until that list changes.
const GameBoard::MoveInfo* GameBoard::GetMove(const GameBoardCell* cell) const {
  for (const MoveInfo& move : movesAvailable)
    if (move.endCell.get() == cell) return &move;
  return nullptr;
}

void GameBoard::SetMoveHighlights(bool on) {
  for (const MoveInfo& move : movesAvailable)
    if (GameBoardCell* end = move.endCell.get()) end->SetHighlight(on);
  // The list is the only record of which end cells were lit, so it may be emptied only after the
  // loop has hidden them.
  if (!on) movesAvailable.clear();
}

// Changes the look and the flag only. Move searches take `king` as an argument, so callers have to
// pass the new state on. Crowning a king again changes nothing.
void GameBoard::kingMe(CheckerPiece* piece) {
  if (!piece) return;
  if (Engine::GameObject* crowned = piece->king.get()) crowned->SetActive(true);
  if (Engine::GameObject* plain = piece->standard.get()) plain->SetActive(false);
  piece->isKing = true;
}

void GameBoard::Update() {
  CheckerManager* game = CheckerManager::instance();
  // The game state is the gate for input: a tap outside `MyMove` is dropped here, not kept for
  // later.
  if (!game || game->gameState != CheckersGameState::MyMove || !Engine::Input::GetMouseButtonDown(0)) return;
  const Engine::Camera* camera = gameCamera.get();
  if (!camera) return;
  Engine::RaycastHit hit;
  if (!Engine::Physics::Raycast(camera->ScreenPointToRay(Engine::Input::mousePosition()), hit)) return;
  if (!hit.collider || !hit.collider->gameObject()) return;
  if (GameBoardCell* cell = hit.collider->gameObject()->GetComponentInChildren<GameBoardCell>())
    game->SetSelectedCell(cell);
}

}  // namespace MiniGames::PVPCheckers
