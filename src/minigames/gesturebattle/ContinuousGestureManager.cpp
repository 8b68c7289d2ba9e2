/*
 * Collects pointer input into a stroke, draws it as a line and has the finished stroke classified
 * on a worker thread. Update starts, extends or ends the stroke; at the end Recognize moves the
 * points into a work item and ClearGesture removes the drawn line. The result is posted back to
 * the runtime, where listeners are told. `Shared` links the two sides: it keeps the recogniser
 * alive for pending work and lets a late result find out that the manager has gone.
 */
#include "minigames/gesturebattle/ContinuousGestureManager.h"

#include <cmath>
#include <mutex>

#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/IoWait.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ThreadPool.h"
#include "minigames/gesturebattle/GestureStroke.h"
#include "util/gesture/GestureRecognizer.h"

namespace MiniGames::DorozuzArorizi {

// The recogniser and the lock that keeps its classifications apart; the work items hold it, the
// manager's main-thread call finds the manager through `owner` (cleared when it goes).
struct ContinuousGestureManager::Shared {
  ContinuousGestureManager* owner = nullptr;
  // Held only during a classification; `owner` is not covered by it and must stay on the main
  // thread.
  std::mutex lock;
  std::unique_ptr<ContinuousGestureRecognizer> recognizer;
};

Engine::MemberTable ContinuousGestureManager::MakeMemberTable() {
  using G = ContinuousGestureManager;
  return Engine::MemberTableBuilder<G>("MiniGames.DorozuzArorizi.ContinuousGestureManager")
      .Field("library", &G::library)
      .Field("strokeCamera", &G::strokeCamera)
      .Field("distanceBetweenPoints", &G::distanceBetweenPoints)
      .Field("startThickness", &G::startThickness)
      .Field("endThickness", &G::endThickness)
      .Field("lineMaterial", &G::lineMaterial)
      .Field("startColor", &G::startColor)
      .Field("endColor", &G::endColor)
      .Field("gestureIcons", &G::gestureIcons)
      .Build();
}
KVRT_BUNDLE_COMPONENT(ContinuousGestureManager);

// Copies settings and templates but no stroke in progress and no `_shared`, so the copy builds its
// own recogniser on first use and results of the original do not reach it.
ContinuousGestureManager::ContinuousGestureManager(const ContinuousGestureManager& other)
    : SceneBehaviour(other),
      library(other.library),
      strokeCamera(other.strokeCamera),
      distanceBetweenPoints(other.distanceBetweenPoints),
      startThickness(other.startThickness),
      endThickness(other.endThickness),
      lineMaterial(other.lineMaterial),
      startColor(other.startColor),
      endColor(other.endColor),
      gestureIcons(other.gestureIcons),
      Templates(other.Templates) {}

ContinuousGestureManager::~ContinuousGestureManager() {
  // Work items may still hold `_shared`. With the owner cleared, a result that arrives later is
  // dropped instead of reaching a destroyed manager.
  if (_shared) _shared->owner = nullptr;
}

GestureTypes ContinuousGestureManager::GetTypeFromResult(const ContinuousGestureRecognizer::Result& result) {
  return GestureTypeFromTemplateName(result.template_ ? std::string_view(result.template_->id) : std::string_view());
}

// A type without an icon slot gives null; the unsigned conversion turns a negative value into a
// huge index, which fails the same bound check.
Engine::GameObject* ContinuousGestureManager::GetSpriteFromGestureType(GestureTypes type) const {
  const auto index = static_cast<size_t>(type);
  return index < gestureIcons.size() ? gestureIcons[index].get() : nullptr;
}

// With `reverse` each gesture is added twice under one name, the second time with its points in
// backward order, so drawing direction need not matter: 5 gestures give 10 templates. A null
// library gives an empty list.
std::vector<ContinuousGestureRecognizer::Template> ContinuousGestureManager::generateTemplatesFromLibrary(
    const GestureRecognizer::GestureLibrary* library, bool reverse) {
  std::vector<ContinuousGestureRecognizer::Template> out;
  if (!library) return out;
  for (const GestureRecognizer::Gesture& gesture : library->gestures) {
    std::vector<Engine::Vector2> xy;
    for (const GestureRecognizer::Point& p : gesture.Points) xy.push_back(p.position);
    out.emplace_back(gesture.Name, xy);
    if (reverse) out.emplace_back(gesture.Name, std::vector<Engine::Vector2>(xy.rbegin(), xy.rend()));
  }
  return out;
}

void ContinuousGestureManager::BuildRecognizer() {
  // Templates that are already filled win over the library; it is read only when there are none.
  if (Templates.empty()) Templates = generateTemplatesFromLibrary(library.get(), false);
  // Disowns the previous recogniser, so results still pending from it are dropped.
  if (_shared) _shared->owner = nullptr;
  _shared = std::make_shared<Shared>();
  _shared->owner = this;
  _shared->recognizer = std::make_unique<ContinuousGestureRecognizer>(Templates, kSamplePointDistance);
}

void ContinuousGestureManager::Update() {
  using Engine::Input;
  const Engine::Vector3 mouse = Input::mousePosition();
  bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0), held = Input::GetMouseButton(0);
  Engine::Vector2 at{mouse.x, mouse.y};
  // A touch replaces the mouse state entirely, and only the first touch is read. Any phase other
  // than began, ended or canceled counts as held, including a finger that rests.
  if (Input::touchCount() > 0) {
    const Input::Touch touch = Input::GetTouch(0);
    at = touch.position;
    down = touch.phase == Input::TouchPhase::Began;
    up = touch.phase == Input::TouchPhase::Ended || touch.phase == Input::TouchPhase::Canceled;
    held = !down && !up;
  }
  if (down) {
    CreateNewStroke(at.x, at.y);
  } else if (up) {
    // Recognize goes first and takes the points; ClearGesture then removes the lines and resets
    // the stroke counters without touching `points`.
    Recognize();
    ClearGesture();
  } else if (held) {
    RegisterPoint(at.x, at.y);
  }
}

void ContinuousGestureManager::ClearGesture() {
  vertexCount = 0;
  // The next stroke adds one before use, so numbering starts again at 0.
  currentStrokeID = -1;
  for (auto it = strokes.rbegin(); it != strokes.rend(); ++it)
    if (Engine::GameObject* stroke = it->get()) Engine::Object::Destroy(stroke);
  strokes.clear();
  currentStrokeRenderer = nullptr;
  isRecognized = false;
}

void ContinuousGestureManager::CreateNewStroke(float x, float y) {
  // Set by a result that arrived after the previous stroke was cleared; clearing again resets the
  // flag and the stroke numbering.
  if (isRecognized) ClearGesture();
  lastPoint = {0, 0};
  vertexCount = 0;
  currentStrokeID += 1;
  currentStrokeRenderer = CreateStrokeLine(
      currentStrokeID, {strokeCamera.get(), lineMaterial.get(), startColor, endColor, startThickness, endThickness},
      strokes);
  RegisterPoint(x, y);
}

// Adds a point only when it is farther than `distanceBetweenPoints` from the last one taken. With
// a distance of 10 and a last point of (100, 100), (106, 108) is exactly 10 away and is skipped,
// while (107, 108) is taken.
void ContinuousGestureManager::RegisterPoint(float x, float y) {
  const float height = static_cast<float>(Engine::Screen::height());
  screenPoint = {x, height - y, 0};
  if (std::hypot(x - lastPoint.x, y - lastPoint.y) <= distanceBetweenPoints) return;
  // Stored with y flipped: at a screen height of 1080, y 100 becomes 980. `lastPoint` and the
  // drawn vertex keep the unflipped y, so the distance test compares like with like.
  points.push_back({x, height - y});
  lastPoint = {x, y};
  AddStrokeVertex(currentStrokeRenderer.get(), vertexCount, x, y, strokeCamera.get(), kStrokeDepth);
}

void ContinuousGestureManager::Recognize() {
  // A tap or a tiny movement is no gesture; its point is dropped so that it does not become part
  // of the next stroke.
  if (points.size() < 2) {
    points.clear();
    return;
  }
  if (!_shared) BuildRecognizer();
  Dbg::Log("Processing Gesture!");
  // Taken on the calling thread, so the worker posts back to the runtime that started the work.
  Engine::Runtime* runtime = &Engine::Runtime::Current();
  auto ticket = std::make_shared<Engine::IoWait::Ticket>(Engine::IoWait::Begin(1.0));
  // Captures `_shared` and not `this`, since the manager may be destroyed before the work runs.
  Engine::ThreadPool::Current().Queue([runtime, ticket, shared = _shared, input = std::move(points)] {
    std::shared_ptr<ContinuousGestureRecognizer::Result> best;
    {
      // Several strokes can be queued at once, and the lock lets one at a time use the recogniser.
      // It is released before the result is posted.
      const std::lock_guard<std::mutex> hold(shared->lock);
      std::vector<ContinuousGestureRecognizer::Result> results = shared->recognizer->recognize(input);
      // Copied out because `results` ends with this block. An empty list leaves `best` null: no
      // event is raised, but the stroke still counts as processed.
      if (!results.empty()) best = std::make_shared<ContinuousGestureRecognizer::Result>(results.front());
    }
    runtime->Post([shared, best] {
      ContinuousGestureManager* owner = shared->owner;
      if (!owner) return;
      owner->latestResult = best;
      if (owner->latestResult) owner->OnContinuousGestureRecognition.Invoke(*owner->latestResult);
      owner->isRecognized = true;
      // `latestResult` is set only for the duration of the event, so listeners that need the
      // result later must copy it.
      owner->latestResult = nullptr;
      Dbg::Log("Finished Processing Gesture!");
    });
    // Released after the post, so the ticket covers the work until its result is queued.
    ticket->Release();
  });
  // A moved-from vector has unspecified contents; clearing it makes sure the next stroke starts
  // empty.
  points.clear();
}

}  // namespace MiniGames::DorozuzArorizi
