/*
 * Builds a square board of lock boxes and tracks which lines have found all their good squares.
 * PopulateGrid makes the boxes and reads the hints. A tap enters through Interact, which either
 * turns the box's flag or asks the game to check the square; the box itself stays shut until
 * ShowItem is called on it. ValidateHint then counts a good square for both lines that cross at a
 * cell, and a finished line can have its shut boxes flagged, which stops them from being opened.
 * The game is looked up at each use and may be absent.
 */
#include "minigames/treasuregrid/TreasureHuntsGrid.h"

#include <utility>

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "minigames/treasuregrid/TreasureHuntsAudio.h"
#include "minigames/treasuregrid/TreasureHuntsGame.h"
#include "core/CoreSceneBehaviourExtensions.h"
#include "util/InvariantNumber.h"

namespace MiniGames::TreasureHunts {

Engine::MemberTable TreasureHuntLockBox::MakeMemberTable() {
  using B = TreasureHuntLockBox;
  return Engine::MemberTableBuilder<B>("MiniGames.TreasureHunts.TreasureHuntLockBox")
      .Field("flagMarker", &B::flagMarker)
      .Field("lockObject", &B::lockObject)
      .Build();
}
KVRT_BUNDLE_COMPONENT(TreasureHuntLockBox);

Engine::MemberTable TreasureHuntsGrid::MakeMemberTable() {
  using G = TreasureHuntsGrid;
  return Engine::MemberTableBuilder<G>("MiniGames.TreasureHunts.TreasureHuntsGrid")
      .Field("boxTemplates", &G::boxTemplates)
      .Field("gridHolder", &G::gridHolder)
      .Field("frameSize", &G::frameSize)
      .Field("frameWidth", &G::frameWidth)
      .Field("hintBuffer", &G::hintBuffer)
      .Build();
}
KVRT_BUNDLE_COMPONENT(TreasureHuntsGrid);

// --- hints ---

void TreasureHuntsHint::SetupHint(std::string hintText, bool isVertical) {
  text = hintText.empty() ? "0" : std::move(hintText);
  vertical = isVertical;
  _goodSquares = 0;
  size_t start = 0;
  // The text "2 1" gives the pieces "2" and "1", so _goodSquares ends at 3. The bound is <=
  // because a trailing space leaves start equal to the size, where substr still returns an empty
  // piece.
  while (start <= text.size()) {
    const size_t end = text.find(' ', start);
    const std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    int32_t number = 0;
    if (Invariant::TryParseInt32(piece, number)) _goodSquares += number;
    // The last piece must leave the loop here: npos + 1 wraps to 0 and the scan would begin again.
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

// With add false this tests the line without counting. A hint summing to 0 is complete at once, as
// _sum 0 is not below 0; one summing to 3 turns true on the third call with add true.
bool TreasureHuntsHint::HintValidated(bool add) {
  if (add) ++_sum;
  if (_sum < _goodSquares) return false;
  validated = true;
  return true;
}

// --- lock boxes ---

void TreasureHuntLockBox::Init(int32_t column, int32_t row) {
  _column = column;
  _row = row;
  _opened = false;
  _touchable = true;
  // The callback captures this, so the token is kept for OnDestroy to remove it before the box is
  // gone.
  if (TreasureHuntsGame* game = TreasureHuntsGame::instance())
    finishToken_ = game->OnGameFinish.Add([this] { _touchable = false; });
}

void TreasureHuntLockBox::OnDestroy() {
  // Token 0 means that Init never subscribed, for instance because no game existed then.
  if (finishToken_ == 0) return;
  if (TreasureHuntsGame* game = TreasureHuntsGame::instance()) game->OnGameFinish.Remove(finishToken_);
  finishToken_ = 0;
}

void TreasureHuntLockBox::Interact() {
  if (TreasureHuntsGame::GamePaused()) return;
  const TreasureHuntsGame* game = TreasureHuntsGame::instance();
  if (game && game->FlagMode())
    Flag(false);
  else
    Open();
}

void TreasureHuntLockBox::Open() {
  if (_opened || _flagged || !_touchable) return;
  // Only the request goes out here; _opened is left for ShowItem to set.
  if (TreasureHuntsGame* game = TreasureHuntsGame::instance()) game->SendCheckSquare(_column, _row);
}

void TreasureHuntLockBox::Flag(bool force) {
  if (_opened || !_touchable) return;
  // Forcing sets the flag and never clears it, so flagging a line twice, or through both its row
  // and its column, leaves the flags on.
  _flagged = force ? true : !_flagged;
  if (flagMarker) flagMarker->SetActive(_flagged);
}

void TreasureHuntLockBox::ShowItem(bool wasPhantom) {
  TreasureHuntsAudio::PlayOpenBox();
  // A repeated call still plays the opening sound, but stops here so that a phantom can't take a
  // second key for the same box.
  if (_opened) return;
  if (flagMarker) flagMarker->SetActive(false);
  _opened = true;
  if (wasPhantom) {
    _heldPhantom = true;
    TreasureHuntsAudio::PlayFindPhantom();
    if (TreasureHuntsGame* game = TreasureHuntsGame::instance()) game->LoseKey();
    CoreSceneBehaviourExtensions::DoAfterWait(this, kPhantomJumpSeconds, [] { TreasureHuntsAudio::PlayPhantomStealKey(); });
  }
  // The delayed call holds its own reference to the lock instead of reaching through this, and
  // tests it again when it runs.
  Engine::Ref<Engine::GameObject> lock = lockObject;
  CoreSceneBehaviourExtensions::DoAfterWait(this, kLockHideSeconds, [lock] {
    if (lock) lock->SetActive(false);
  });
}

// --- the board ---

TreasureHuntsGrid::TreasureHuntsGrid(const TreasureHuntsGrid& other)
    : SceneBehaviour(other),
      boxTemplates(other.boxTemplates),
      gridHolder(other.gridHolder),
      frameSize(other.frameSize),
      frameWidth(other.frameWidth),
      hintBuffer(other.hintBuffer) {}

TreasureHuntLockBox* TreasureHuntsGrid::ColumnData::GetLockBox(int32_t row) const {
  // The negative test comes before the cast to size_t, which would turn -1 into a huge index.
  if (row < 0 || row >= static_cast<int32_t>(_lockBoxes.size())) return nullptr;
  return _lockBoxes[static_cast<size_t>(row)].get();
}

void TreasureHuntsGrid::ColumnData::FlagRemainingLockboxes() const {
  for (const auto& box : _lockBoxes)
    if (box) box->Flag(true);
}

bool TreasureHuntsGrid::AutoFlag() {
  const TreasureHuntsGame* game = TreasureHuntsGame::instance();
  return game && game->AutoFlagEnabled();
}

void TreasureHuntsGrid::FlagRow(int32_t row) const {
  for (const ColumnData& column : columnDatas)
    if (TreasureHuntLockBox* box = column.GetLockBox(row)) box->Flag(true);
}

void TreasureHuntsGrid::PopulateGrid(int32_t gridSize, std::vector<std::string> rows, std::vector<std::string> columns,
                                     int32_t delimiter) {
  // A board left from a game before goes first.
  if (!columnDatas.empty()) ClearGrid();
  _gridSize = gridSize;
  rowHints = std::move(rows);
  columnHints = std::move(columns);
  wallDelimiter = delimiter;
  // The size is recorded before the test below, so boards of zero or negative size also appear in
  // populated, though they get no boxes.
  populated.push_back(gridSize);
  if (gridSize <= 0) return;
  // With frameSize 10 and gridSize 5, cell is 2 and half is 5: column 0 is centred at 0 + 1 - 5 =
  // -4 and column 4 at 8 + 1 - 5 = 4, so the board is centred on its holder.
  const float cell = frameSize / static_cast<float>(gridSize);
  const float half = frameSize / 2;
  const auto n = static_cast<size_t>(gridSize);
  _rowHints.assign(n, {});
  for (size_t j = 0; j < n; ++j) _rowHints[j].SetupHint(j < rowHints.size() ? rowHints[j] : "?", false);
  Engine::Transform* holder = gridHolder ? gridHolder.get() : transform();
  for (int32_t i = 0; i < gridSize; ++i) {
    // This reference holds only until the next emplace_back, which may move the columns, so it
    // must not outlive the current pass.
    ColumnData& column = columnDatas.emplace_back();
    for (int32_t j = 0; j < gridSize; ++j) {
      Engine::GameObject* box = nullptr;
      if (!boxTemplates.empty()) {
        const auto pick = static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(boxTemplates.size())));
        if (boxTemplates[pick]) box = Engine::GameObject::Instantiate(*boxTemplates[pick]);
      }
      if (!box) box = Engine::GameObject::Create("LockBox");
      box->SetName("LockBox_" + Invariant::ToString(i) + "_" + Invariant::ToString(j));
      box->transform()->SetParent(holder, false);
      const auto x = static_cast<float>(i), z = static_cast<float>(j);
      box->transform()->SetLocalPosition({x * cell + cell / 2 - half, 0, z * cell + cell / 2 - half});
      box->transform()->SetLocalScale({cell, cell, cell});
      box->SetActive(true);
      TreasureHuntLockBox* lockBox = box->GetComponent<TreasureHuntLockBox>();
      // Covers templates without the component as well as the plain object created when no
      // template could be used.
      if (!lockBox) lockBox = box->AddComponent<TreasureHuntLockBox>();
      column._lockBoxes.emplace_back(lockBox);
      lockBox->Init(i, j);
    }
    const auto c = static_cast<size_t>(i);
    column._hint.SetupHint(c < columnHints.size() ? columnHints[c] : "?", true);
  }
  // Flagging waits until all columns exist, because FlagRow reaches across them and would miss
  // boxes not yet built. Lines that need no good squares are flagged here, before any move.
  const bool autoFlag = AutoFlag();
  for (ColumnData& column : columnDatas)
    if (column._hint.HintValidated(false) && autoFlag) column.FlagRemainingLockboxes();
  for (size_t j = 0; j < n; ++j)
    if (_rowHints[j].HintValidated(false) && autoFlag) FlagRow(static_cast<int32_t>(j));
}

TreasureHuntLockBox* TreasureHuntsGrid::GetLockBox(int32_t column, int32_t row) const {
  if (column < 0 || column >= static_cast<int32_t>(columnDatas.size())) return nullptr;
  return columnDatas[static_cast<size_t>(column)].GetLockBox(row);
}

void TreasureHuntsGrid::ValidateHint(int32_t column, int32_t row) {
  if (column < 0 || column >= static_cast<int32_t>(columnDatas.size()) || row < 0 ||
      row >= static_cast<int32_t>(_rowHints.size()))
    return;
  ColumnData& line = columnDatas[static_cast<size_t>(column)];
  // Both counts are taken before automatic flagging is consulted, so they stay right while it is
  // off. Each is stored on its own, since joining the calls with && could skip the row's count.
  const bool columnDone = line._hint.HintValidated(true);
  const bool rowDone = _rowHints[static_cast<size_t>(row)].HintValidated(true);
  if (!AutoFlag()) return;
  if (columnDone) line.FlagRemainingLockboxes();
  if (rowDone) FlagRow(row);
}

void TreasureHuntsGrid::ClearGrid() {
  ++clears;
  Engine::Transform* holder = gridHolder ? gridHolder.get() : transform();
  // Walks backwards so that a child leaving the list can't shift those still to be visited.
  // Everything under the holder is destroyed, not just boxes; without a gridHolder that means all
  // children of the grid's own transform.
  for (int i = holder->childCount() - 1; i >= 0; --i) Engine::Object::Destroy(holder->GetChild(i)->gameObject());
  // Only the boxes and parsed hints are dropped. GridSize() and the hint strings keep the last
  // board's values until the next PopulateGrid.
  columnDatas.clear();
  _rowHints.clear();
}

}  // namespace MiniGames::TreasureHunts
