// The star path by the wishing well: its controller, vertices and crystals.
#include <cmath>

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "world/machines/StarCrystalFX.h"
#include "world/machines/WishingWellStarPathController.h"
#include "world/machines/WishingWellStarPathVertex.h"

Engine::MemberTable StarCrystalFX::MakeMemberTable() {
  return Engine::MemberTableBuilder<StarCrystalFX>("StarCrystalFX")
      .Field("dullMat", &StarCrystalFX::dullMat)
      .Field("activeMat", &StarCrystalFX::activeMat)
      .Build();
}
KVRT_BUNDLE_COMPONENT(StarCrystalFX);

void StarCrystalFX::Start() { _rend = gameObject()->GetComponent<Engine::Renderer>(); }

// Looks the renderer up again when the cached one is missing, so Activate and Deactivate also work
// before Start has run.
Engine::Renderer* StarCrystalFX::Rend() {
  if (!_rend) _rend = gameObject()->GetComponent<Engine::Renderer>();
  return _rend.get();
}

void StarCrystalFX::Activate() {
  if (Engine::Renderer* r = Rend()) r->SetMaterial(activeMat.get());
  _isActive = true;
}

void StarCrystalFX::Deactivate() {
  if (Engine::Renderer* r = Rend()) r->SetMaterial(dullMat.get());
  _isActive = false;
}

Engine::MemberTable WishingWellStarPathVertex::MakeMemberTable() {
  return Engine::MemberTableBuilder<WishingWellStarPathVertex>("WishingWellStarPathVertex")
      .Field("_crystal", &WishingWellStarPathVertex::_crystal)
      .Build();
}
KVRT_BUNDLE_COMPONENT(WishingWellStarPathVertex);

Engine::Vector3 WishingWellStarPathVertex::Position() const { return transform()->localPosition(); }
void WishingWellStarPathVertex::ActivateVertex() {
  if (StarCrystalFX* crystal = _crystal.get()) crystal->Activate();
}
void WishingWellStarPathVertex::DeactivateVertex() {
  if (StarCrystalFX* crystal = _crystal.get()) crystal->Deactivate();
}

Engine::MemberTable WishingWellStarPathController::MakeMemberTable() {
  return Engine::MemberTableBuilder<WishingWellStarPathController>("WishingWellStarPathController")
      .Field("vertecies", &WishingWellStarPathController::vertecies)
      .Field("lr", &WishingWellStarPathController::lr)
      .Field("_completionPercent", &WishingWellStarPathController::_completionPercent)
      .Field("maxPositionDelta", &WishingWellStarPathController::maxPositionDelta)
      .Field("Redraw", &WishingWellStarPathController::Redraw)
      .Build();
}
KVRT_BUNDLE_COMPONENT(WishingWellStarPathController);

// A copy takes the fields of the member table only. Its total length stays 0 until its own Start
// measures it, and a draw running on the source is not carried over.
WishingWellStarPathController::WishingWellStarPathController(const WishingWellStarPathController& other)
    : Engine::Behaviour(other),
      vertecies(other.vertecies),
      lr(other.lr),
      _completionPercent(other._completionPercent),
      maxPositionDelta(other.maxPositionDelta),
      Redraw(other.Redraw) {}

void WishingWellStarPathController::Start() { CalculateTotalDistance(); }

void WishingWellStarPathController::Update() {
  // The editor's toggle: one redraw per switch.
  if (!Redraw) return;
  Redraw = false;
  RefreshPath();
}

// Sums the straight gaps between neighbours: vertices at x 0, 1 and 3 give 1 + 2 = 3. A gap with a
// missing vertex at either end adds nothing. DrawPath divides by this stored total, so run it
// again after vertices have moved.
void WishingWellStarPathController::CalculateTotalDistance() {
  _totalDistance = 0;
  for (size_t i = 1; i < vertecies.size(); ++i) {
    const WishingWellStarPathVertex* a = vertecies[i - 1].get();
    const WishingWellStarPathVertex* b = vertecies[i].get();
    if (a && b) _totalDistance += Engine::Vector3::Distance(a->Position(), b->Position());
  }
}

bool WishingWellStarPathController::AlmostEqual(float a, float b) { return std::fabs(a - b) < 0.001f; }

void WishingWellStarPathController::SetLineRendererPosition(Engine::LineRenderer* line, int index, Engine::Vector3 position) {
  if (line) line->SetPosition(index, {position.x, position.z, 0});
}

// Stores the fraction without redrawing. A running draw reads it on every pass, so a higher value
// lets the line run on; once the draw has ended, RefreshPath is needed to show a new one.
void WishingWellStarPathController::UpdateCompletion(float fraction) { _completionPercent = fraction; }

void WishingWellStarPathController::ClearPath() {
  if (Engine::LineRenderer* line = lr.get()) line->SetPositionCount(0);
  for (const Engine::Ref<WishingWellStarPathVertex>& v : vertecies)
    if (WishingWellStarPathVertex* vertex = v.get()) vertex->DeactivateVertex();
}

// The old routine is stopped before clearing so that two never write to the same line. A stopped
// routine does not reach its own reset of drawing_, hence the reset here.
void WishingWellStarPathController::RefreshPath() {
  if (pathRoutine.IsRunning()) StopCoroutine(pathRoutine);
  drawing_ = false;
  ClearPath();
  pathRoutine = StartCoroutine(DrawPath(Engine::Ref<WishingWellStarPathController>(this)));
}

// Takes a Ref and tests it after each wait, because the controller can be destroyed between
// frames. `head` is the moving tip, `second` the vertex it is heading for and `point` the line
// point that follows it.
Engine::Routine WishingWellStarPathController::DrawPath(Engine::Ref<WishingWellStarPathController> self) {
  if (!self || self->vertecies.empty() || !self->vertecies.front() || !self->lr) co_return;
  self->drawing_ = true;
  // With a goal of 0 the loop below would end before its first step, and the line's second point
  // would never be placed.
  if (self->_completionPercent < 0.01f) self->_completionPercent = 0.01f;
  float covered = 0;
  size_t second = 1;
  int point = 1;
  Engine::Vector3 head = self->vertecies[0]->Position();
  self->vertecies[0]->ActivateVertex();
  self->lr->SetPositionCount(2);
  SetLineRendererPosition(self->lr.get(), 0, head);
  while (self && self->lr) {
    const float total = self->_totalDistance;
    const float done = total > 0 ? covered / total : 1.0f;
    // Runs until the goal is passed or within 0.001 of it. With a total of 3 and a goal of 0.5 it
    // stops at about 1.5 units. A total of 0 counts as fully covered.
    if (!(done <= self->_completionPercent && !AlmostEqual(done, self->_completionPercent))) break;
    if (second >= self->vertecies.size()) break;
    WishingWellStarPathVertex* next = self->vertecies[second].get();
    if (!next) break;
    if (Engine::Vector3::Distance(head, next->Position()) < 0.001f) {
      next->ActivateVertex();
      SetLineRendererPosition(self->lr.get(), point, next->Position());
      // The line grows to one point per vertex at most: with three vertices it goes from 2 to 3
      // points at the second and stays at 3 on the last. The added point gets its place further
      // down in the same pass, before the wait.
      if (self->lr->positionCount() < static_cast<int>(self->vertecies.size())) {
        self->lr->SetPositionCount(self->lr->positionCount() + 1);
        ++point;
        ++second;
        if (second >= self->vertecies.size()) break;
        next = self->vertecies[second].get();
        if (!next) break;
      }
    }
    // MoveTowards stops at the vertex instead of running past it, so corners are not cut; the
    // arrival is noticed on the next pass.
    const Engine::Vector3 moved =
        Engine::Vector3::MoveTowards(head, next->Position(), self->maxPositionDelta * Engine::Time::deltaTime());
    covered += Engine::Vector3::Distance(head, moved);
    head = moved;
    SetLineRendererPosition(self->lr.get(), point, head);
    co_yield Engine::WaitForEndOfFrame{};
  }
  if (!self) co_return;
  self->drawing_ = false;
  // The loop can end on reaching the full length before the arrival test has seen the last vertex,
  // so it is lit here.
  if (AlmostEqual(self->_completionPercent, 1.0f) && !self->vertecies.empty())
    if (WishingWellStarPathVertex* last = self->vertecies.back().get()) last->ActivateVertex();
}
