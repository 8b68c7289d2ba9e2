/*
 * Runs a single board tile: it keeps the kind, cover and cell, and turns them into a picture
 * index, a highlight, an opacity, animator triggers and sounds. The kind and cover setters store
 * the new state and then refresh the picture through one shared method. Falling and flying are
 * single steps, called once a frame until they return false, and both use one speed that goes back
 * to zero on arrival. The cell is written from outside, and a fall heads for whatever cell is
 * stored at that moment.
 */
#include "minigames/matchthree/BoardTile.h"

#include <cmath>

#include "engine/Animator.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "minigames/matchthree/Match3Audio.h"
#include "world/sprites/SpriteMaskable.h"

namespace MiniGames::Match3 {

Engine::MemberTable BoardTile::MakeMemberTable() {
  return Engine::MemberTableBuilder<BoardTile>("MiniGames.Match3.BoardTile")
      .Field("tileSpriteCount", &BoardTile::tileSpriteCount)
      .Field("tileModifiers", &BoardTile::tileModifiers)
      .Field("explosionTemplate", &BoardTile::explosionTemplate)
      .Build();
}
KVRT_BUNDLE_COMPONENT(BoardTile);

// A copy takes the editor data, the kind and the cover; its cell, speed, hit count, neighbour
// counter and dimming start from their defaults.
BoardTile::BoardTile(const BoardTile& other)
    : SceneBehaviour(other),
      tileSpriteCount(other.tileSpriteCount),
      tileModifiers(other.tileModifiers),
      explosionTemplate(other.explosionTemplate),
      _tileType(other._tileType),
      _tileModifier(other._tileModifier) {}

void BoardTile::Start() { _animator = GetComponentInChildren<Engine::Animator>(); }

BoardTileType BoardTile::PickRandomStandardType() { return static_cast<BoardTileType>(Engine::Random::Range(0, 5)); }

void BoardTile::SetTileType(BoardTileType type) {
  _tileType = type;
  UpdateTileGfx();
}

// A new cover starts with no hits, so hits taken by an earlier cover don't count against it.
void BoardTile::SetTileModifier(TileModifierType modifier) {
  _tileModifier = modifier;
  _hitCount = 0;
  UpdateTileGfx();
}

void BoardTile::SetHighlighted(bool on) { _highlighted = on; }

Engine::Vector3 BoardTile::position() const { return transform()->localPosition(); }
void BoardTile::SetLocalPosition(Engine::Vector3 p) { transform()->SetLocalPosition(p); }

// Does nothing until Start has found an animator, or when the tile has none.
void BoardTile::Trigger(const char* name) {
  if (Engine::Animator* a = _animator.get()) a->SetTrigger(name);
}

void BoardTile::OnChained() {
  _highlighted = true;
  UpdateTileGfx();
  Trigger("Chained");
  PlaySelectedSFX();
}

void BoardTile::UnChained() {
  _highlighted = false;
  UpdateTileGfx();
  Trigger("Chained");
  // The mask tells the two cases apart: a tile switched off the board, or one without a mask, gets
  // the detached sound.
  if (IsTileOnBoard())
    PlayDeselectedSFX();
  else
    Match3Audio::PlayTileDetached();
}

void BoardTile::PlaySelectedSFX() const {
  switch (_tileType) {
    case BoardTileType::PinkHeart: Match3Audio::PlayTileHeartSelected(); break;
    case BoardTileType::Boomseed: Match3Audio::PlayTileBoomseedSelected(); break;
    case BoardTileType::Link: Match3Audio::PlayTileLinkSelected(); break;
    default: Match3Audio::PlayTileSelected(); break;
  }
}

void BoardTile::PlayDeselectedSFX() const {
  switch (_tileType) {
    case BoardTileType::PinkHeart: Match3Audio::PlayTileHeartDeselected(); break;
    case BoardTileType::Boomseed: Match3Audio::PlayTileBoomseedDeselected(); break;
    case BoardTileType::Link: Match3Audio::PlayTileLinkDeselected(); break;
    default: Match3Audio::PlayTileDeselected(); break;
  }
}

// Counts the chained neighbours that keep a heart or Boomseed lit, so calls with true and false
// must come in pairs. Sounds play just on the steps 0 to 1 and 1 to 0: with two chained neighbours
// the counter reads 2, and dropping one leaves 1, so the tile stays lit and silent.
void BoardTile::SetPowerUpActive(bool active) {
  if ((_tileType != BoardTileType::PinkHeart && _tileType != BoardTileType::Boomseed) ||
      _tileModifier != TileModifierType::None)
    return;
  const int32_t before = _activeCounter;
  _activeCounter = active ? _activeCounter + 1 : std::max(0, _activeCounter - 1);
  if (before == 0 && _activeCounter == 1) PlaySelectedSFX();
  if (before == 1 && _activeCounter == 0) PlayDeselectedSFX();
  _highlighted = _activeCounter > 0;
  UpdateTileGfx();
}

// The acceleration must be negative, since y has to come down to the row. With -10 and a frame of
// 0.1 s, a tile at rest at y 3 over row 2 goes to 2.9, 2.7, then 2.4, and snaps to the cell once
// it reaches or passes the row.
bool BoardTile::Fall(float acceleration) {
  const float dt = Engine::Time::deltaTime();
  if (FallDelay > 0) {
    FallDelay -= dt;
    return true;
  }
  FallDelay = 0;
  Engine::Vector3 p = position();
  const float row = static_cast<float>(_boardPos.row);
  if (p.y > row) {
    _moveSpeed += dt * acceleration;
    const float before = p.y;
    p.y += _moveSpeed * dt;
    // Closing x at the falling speed makes a tile that was given a cell in the next column slide
    // there diagonally.
    p.x = Engine::Mathf::MoveTowards(p.x, static_cast<float>(_boardPos.col), std::abs(_moveSpeed) * dt);
    if (before >= 7 && p.y < 7) Match3Audio::PlayTileFallIntoView();
    if (p.y > row) {
      SetLocalPosition(p);
      return true;
    }
  }
  SetLocalPosition({static_cast<float>(_boardPos.col), row, 0});
  _moveSpeed = 0;
  return false;
}

bool BoardTile::MoveTowards(Engine::Vector3 target, float acceleration, float scaleDownDistance, bool settleSound) {
  const float dt = Engine::Time::deltaTime();
  _moveSpeed += dt * acceleration;
  const Engine::Vector3 p = position();
  const Engine::Vector3 to = target - p;
  const float remaining = to.magnitude();
  const float stepLength = _moveSpeed * dt;
  // The second test catches a tile already on its target, where the division by the remaining
  // distance below would be by zero.
  if (remaining <= std::abs(stepLength) || remaining <= 0.00001f) {
    const bool wasMoving = _moveSpeed != 0;
    SetLocalPosition(target);
    _moveSpeed = 0;
    if (wasMoving && settleSound) Match3Audio::PlayTileSettled();
    // With a positive scale-down distance the tile vanishes at its target; with 0 it ends at full
    // size.
    const float s = scaleDownDistance > 0 ? 0.0f : 1.0f;
    transform()->SetLocalScale({s, s, s});
    return false;
  }
  SetLocalPosition(p + to * (stepLength / remaining));
  const float horizontal = std::abs(target.x - p.x);
  float s = 1;
  if (scaleDownDistance > 0 && remaining < scaleDownDistance) s = horizontal / scaleDownDistance;
  transform()->SetLocalScale({s, s, s});
  return true;
}

void BoardTile::Bounce() { Trigger("Bounce"); }

void BoardTile::OnStoppedFalling() {
  Bounce();
  Match3Audio::PlayTileSettled();
}

void BoardTile::ShowHint() {
  Trigger("Bounce");
  Match3Audio::PlayTileHint();
}

void BoardTile::Hit() {
  if (_tileModifier == TileModifierType::None) return;
  // A cover of value 1 survives the first hit (1 > 1 is false) and goes on the second.
  if (++_hitCount > static_cast<int32_t>(_tileModifier)) {
    _tileModifier = TileModifierType::None;
    _hitCount = 0;
    UpdateTileGfx();
  }
}

void BoardTile::DoExplosionFX() {
  if (const Engine::GameObject* fx = explosionTemplate.get()) {
    Engine::GameObject* made = Engine::GameObject::Instantiate(*fx);
    made->transform()->SetPosition(transform()->position());
  }
}

void BoardTile::SetDim(bool dim, float startAlpha, float endAlpha, float duration) {
  // Unchanged requests stop here, so the board can call this every frame without starting a new
  // fade each time.
  if (dim == _isDim) return;
  _isDim = dim;
  if (!gameObject() || !gameObject()->activeInHierarchy()) {
    alpha = dim ? endAlpha : startAlpha;
    return;
  }
  StartCoroutine(dim ? Fade(startAlpha, endAlpha, duration) : Fade(endAlpha, startAlpha, duration));
}

Engine::Routine BoardTile::Fade(float from, float to, float duration) {
  float t = 0;
  // A duration of zero skips the loop and sets the final opacity at once.
  while (t < duration) {
    alpha = from + (to - from) * (t / duration);
    co_yield nullptr;
    t += Engine::Time::deltaTime();
  }
  alpha = to;
}

void BoardTile::UpdateTileGfx() {
  const int32_t kind = static_cast<int32_t>(_tileType);
  spriteIndex = kind >= 0 && kind < tileSpriteCount ? kind : -1;
  spriteHighlighted = _highlighted;
  // The overlay list is indexed by the cover's enum value, so its order must follow that enum.
  for (size_t i = 0; i < tileModifiers.size(); ++i)
    if (Engine::GameObject* o = tileModifiers[i].get())
      o->SetActive(static_cast<int32_t>(i) == static_cast<int32_t>(_tileModifier));
}

SpriteMaskable* BoardTile::Maskable() const {
  // The mask is looked up on first use and kept; a failed search is repeated on the next call.
  if (!_maskable.get()) _maskable = GetComponentInChildren<SpriteMaskable>(true);
  return _maskable.get();
}

void BoardTile::SwitchToOffBoardTile() {
  if (SpriteMaskable* m = Maskable()) m->SetEnabled(false);
}

void BoardTile::SwitchToOnBoardTile() {
  if (SpriteMaskable* m = Maskable()) m->SetEnabled(true);
}

bool BoardTile::IsTileOnBoard() const {
  const SpriteMaskable* m = Maskable();
  return m && m->enabled();
}

}  // namespace MiniGames::Match3
