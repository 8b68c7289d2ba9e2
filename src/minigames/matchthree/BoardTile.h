#pragma once
// One tile of the match-three board: its kind and cover, its cell, its fall and move, its
// highlight, dimming and sorting order, and the mask that keeps it clipped to the board while it
// is on it. The board and the tile share one frame: cell (col, row) lies at (col, row, 0) of the
// tiles' parent. Without a sprite the picture is the index `spriteIndex` (the kind, or -1 outside
// the picture list) and `alpha` is the sprite's opacity.
#include <cstdint>

#include "core/SceneBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "minigames/matchthree/Match3Types.h"

class SpriteMaskable;
namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine

namespace MiniGames::Match3 {

class BoardTile : public SceneBehaviour {
  KVRT_TYPE(BoardTile, SceneBehaviour, "MiniGames.Match3.BoardTile")
  KVRT_MEMBERS(BoardTile)

 public:
  BoardTile() = default;
  BoardTile(const BoardTile& other);

  // Editor data: the number of pictures per kind and the modifier overlays.
  int32_t tileSpriteCount = 13;
  std::vector<Engine::Ref<Engine::GameObject>> tileModifiers;
  Engine::Ref<Engine::GameObject> explosionTemplate;

  BoardTileType TileType() const { return _tileType; }
  void SetTileType(BoardTileType type);
  TileModifierType TileModifier() const { return _tileModifier; }
  void SetTileModifier(TileModifierType modifier);
  bool Highlighted() const { return _highlighted; }
  void SetHighlighted(bool on);
  BoardPos& boardPos() { return _boardPos; }
  const BoardPos& boardPos() const { return _boardPos; }
  int32_t hitCount() const { return _hitCount; }
  bool isDim() const { return _isDim; }
  float alpha = 1;
  int32_t sortingOrder = 0;
  int32_t spriteIndex = -1;
  bool spriteHighlighted = false;
  float FallDelay = 0;
  int32_t activeCounter() const { return _activeCounter; }

  static bool IsPowerUpType(BoardTileType t) { return t >= BoardTileType::PinkHeart && t <= BoardTileType::Link; }
  static bool IsSpecialType(BoardTileType t) { return t >= BoardTileType::Sapphire && t <= BoardTileType::GoldKey; }
  static BoardTileType PickRandomStandardType();
  // No cover and not a blocker.
  bool Moveable() const { return _tileModifier == TileModifierType::None && _tileType != BoardTileType::Blocker; }

  Engine::Vector3 position() const;
  void SetLocalPosition(Engine::Vector3 p);
  Engine::Vector3 Center() const { return position(); }

  void OnChained();
  void UnChained();
  void SetPowerUpActive(bool active);
  // One fall step with acceleration a; true while still falling.
  bool Fall(float acceleration);
  // One step towards the target; true while still moving.
  bool MoveTowards(Engine::Vector3 target, float acceleration, float scaleDownDistance, bool settleSound);
  void Bounce();
  void ShowHint();
  // One hit on the cover; the cover goes when the hits exceed its value.
  void Hit();
  void DoExplosionFX();
  void SetDim(bool dim, float startAlpha, float endAlpha, float duration);
  void UpdateTileGfx();
  void SwitchToOffBoardTile();
  void SwitchToOnBoardTile();
  bool IsTileOnBoard() const;
  void PlaySelectedSFX() const;
  void PlayDeselectedSFX() const;
  void SetSortingOrder(int32_t order) { sortingOrder = order; }
  void OnStoppedFalling();

 protected:
  void Start() override;

 private:
  SpriteMaskable* Maskable() const;
  void Trigger(const char* name);
  Engine::Routine Fade(float from, float to, float duration);

  BoardTileType _tileType = BoardTileType::RedMushroom;
  TileModifierType _tileModifier = TileModifierType::None;
  bool _highlighted = false;
  BoardPos _boardPos;
  float _moveSpeed = 0;
  bool _isDim = false;
  int32_t _hitCount = 0;
  int32_t _activeCounter = 0;
  Engine::Ref<Engine::Animator> _animator;
  mutable Engine::Ref<SpriteMaskable> _maskable;
};

}  // namespace MiniGames::Match3
