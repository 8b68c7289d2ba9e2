#pragma once
// The treasure grid's board, line hints and lock boxes, least form: `PopulateGrid` copies a box
// template (drawn at random) per cell under `gridHolder` at the cell's local place and scale and
// keeps the boxes by column; each line's hint is a record whose numbers (split at single spaces,
// "?" and non-numbers adding nothing, an empty text read as "0") sum to the good squares the line
// needs, counted by `ValidateHint`, with the finished lines' boxes flagged while automatic
// flagging is on. A box opens only when untouched, unflagged and still touchable, flags or
// unflags in flag mode, and shows what it held: opened, flag hidden, a phantom taking a key (the
// game's `LoseKey`), the lock hidden 0.2 s later. No walls, hint objects, labels, colours,
// animator trigger, particles or phantom jump are made; `populated` records each board's size.
#include <cstdint>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Delegate.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace MiniGames::TreasureHunts {

class TreasureHuntsGame;

// One line's hint: the sum of its numbers is the count of good squares in the line.
struct TreasureHuntsHint {
  std::string text;
  bool vertical = false;
  int32_t _goodSquares = 0;
  int32_t _sum = 0;
  bool validated = false;

  void SetupHint(std::string hintText, bool isVertical);
  // Counts one more good square when `add`; true once the line has them all.
  bool HintValidated(bool add);
};

class TreasureHuntLockBox : public SceneBehaviour {
  KVRT_TYPE(TreasureHuntLockBox, SceneBehaviour, "MiniGames.TreasureHunts.TreasureHuntLockBox")
  KVRT_MEMBERS(TreasureHuntLockBox)

 public:
  static constexpr float kLockHideSeconds = 0.2f;
  static constexpr float kPhantomJumpSeconds = 1.5f;

  TreasureHuntLockBox() = default;
  TreasureHuntLockBox(const TreasureHuntLockBox& other)
      : SceneBehaviour(other), flagMarker(other.flagMarker), lockObject(other.lockObject) {}

  Engine::Ref<Engine::GameObject> flagMarker;
  Engine::Ref<Engine::GameObject> lockObject;

  int32_t Column() const { return _column; }
  int32_t Row() const { return _row; }
  bool Flagged() const { return _flagged; }
  bool Opened() const { return _opened; }
  bool Touchable() const { return _touchable; }
  bool HeldPhantom() const { return _heldPhantom; }

  void Init(int32_t column, int32_t row);
  void Interact();
  void Open();
  void Flag(bool force);
  void ShowItem(bool wasPhantom);

 protected:
  void OnDestroy() override;

 private:
  int32_t _column = 0, _row = 0;
  bool _opened = false, _flagged = false, _touchable = false, _heldPhantom = false;
  Engine::Delegate<void()>::Token finishToken_ = 0;
};

class TreasureHuntsGrid : public SceneBehaviour {
  KVRT_TYPE(TreasureHuntsGrid, SceneBehaviour, "MiniGames.TreasureHunts.TreasureHuntsGrid")
  KVRT_MEMBERS(TreasureHuntsGrid)

 public:
  struct ColumnData {
    std::vector<Engine::Ref<TreasureHuntLockBox>> _lockBoxes;
    TreasureHuntsHint _hint;
    TreasureHuntLockBox* GetLockBox(int32_t row) const;
    void FlagRemainingLockboxes() const;
  };

  TreasureHuntsGrid() = default;
  TreasureHuntsGrid(const TreasureHuntsGrid& other);

  static TreasureHuntsGrid* instance() { return instance_.get(); }

  std::vector<Engine::Ref<Engine::GameObject>> boxTemplates;
  Engine::Ref<Engine::Transform> gridHolder;
  float frameSize = 10;
  float frameWidth = 0.025f;
  float hintBuffer = 0.15f;

  std::vector<ColumnData> columnDatas;
  std::vector<TreasureHuntsHint> _rowHints;
  std::vector<std::string> rowHints, columnHints;
  int32_t wallDelimiter = 0;
  int32_t GridSize() const { return _gridSize; }

  // Recordings: the size of each board built, and the clears.
  std::vector<int32_t> populated;
  int32_t clears = 0;

  void PopulateGrid(int32_t gridSize, std::vector<std::string> rows, std::vector<std::string> columns,
                    int32_t delimiter);
  // None outside the board.
  TreasureHuntLockBox* GetLockBox(int32_t column, int32_t row) const;
  void ValidateHint(int32_t column, int32_t row);
  void ClearGrid();

 protected:
  void Awake() override { instance_ = this; }
  void OnDestroy() override {
    if (instance_.get() == this) instance_ = nullptr;
  }

 private:
  static bool AutoFlag();
  void FlagRow(int32_t row) const;
  int32_t _gridSize = 0;
  inline static Engine::Ref<TreasureHuntsGrid> instance_;
};

}  // namespace MiniGames::TreasureHunts
