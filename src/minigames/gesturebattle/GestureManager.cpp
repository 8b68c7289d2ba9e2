/*
 * Turns touch or mouse input into strokes and has them classified off the main thread. Update
 * drives CreateNewStroke, RegisterPoint and, on release, Recognize followed by ClearGesture.
 * Recognize hands copies of the points and templates to a pool worker, which posts the result back
 * to Deliver, where listeners are called. The manager and its classifications in flight share only
 * a Mailbox, so either may outlive the other.
 */
#include "minigames/gesturebattle/GestureManager.h"

#include <atomic>
#include <cmath>

#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/IoWait.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ThreadPool.h"
#include "engine/Time.h"
#include "minigames/gesturebattle/DaredarAdez.h"
#include "minigames/gesturebattle/EnemyManager.h"
#include "minigames/gesturebattle/GestureStroke.h"

namespace MiniGames::DorozuzArorizi {

// What a classification in flight shares with its manager: the pool worker holds only this and
// thread-safe copies; the main-thread call reaches the manager through `owner`, cleared when the
// manager goes.
struct GestureManager::Mailbox {
  GestureManager* owner = nullptr;
  // Raised by Recognize before queuing and lowered once by Deliver, even when the manager is
  // already gone.
  std::atomic<int32_t> pending{0};
};

Engine::MemberTable GestureManager::MakeMemberTable() {
  using G = GestureManager;
  return Engine::MemberTableBuilder<G>("MiniGames.DorozuzArorizi.GestureManager")
      .Field("library", &G::library)
      .Field("strokeCamera", &G::strokeCamera)
      .Field("distanceBetweenPoints", &G::distanceBetweenPoints)
      .Field("startThickness", &G::startThickness)
      .Field("endThickness", &G::endThickness)
      .Field("strokeCameraDepth", &G::strokeCameraDepth)
      .Field("lineMaterial", &G::lineMaterial)
      .Field("startColor", &G::startColor)
      .Field("endColor", &G::endColor)
      .Field("enemyUITemplate", &G::enemyUITemplate)
      .Field("enemyUICanvas", &G::enemyUICanvas)
      .Field("gestureIcons", &G::gestureIcons)
      .Build();
}
KVRT_BUNDLE_COMPONENT(GestureManager);

// Copies the configured fields only. The stroke in progress, the listeners, the mailbox and the
// cached templates start empty, so a copy never receives results meant for its source.
GestureManager::GestureManager(const GestureManager& other)
    : SceneBehaviour(other),
      library(other.library),
      strokeCamera(other.strokeCamera),
      distanceBetweenPoints(other.distanceBetweenPoints),
      startThickness(other.startThickness),
      endThickness(other.endThickness),
      strokeCameraDepth(other.strokeCameraDepth),
      lineMaterial(other.lineMaterial),
      startColor(other.startColor),
      endColor(other.endColor),
      enemyUITemplate(other.enemyUITemplate),
      enemyUICanvas(other.enemyUICanvas),
      gestureIcons(other.gestureIcons) {}

// Classifications still running hold the mailbox through their shared pointer; they find no owner
// on delivery and drop the result.
GestureManager::~GestureManager() {
  if (_mailbox) _mailbox->owner = nullptr;
}

int32_t GestureManager::PendingClassifications() const { return _mailbox ? _mailbox->pending.load() : 0; }

float GestureManager::MinimumSwipeDistance() const {
  const DazezirData* data = DaredarAdez::data();
  return data ? data->minimumSwipeDistance : 30.0f;
}

// Touch has priority, and just the first touch is read. The mouse branches run only in frames
// without a touch, so one press cannot feed both paths.
void GestureManager::Update() {
  using Engine::Input;
  if (Input::touchCount() > 0) {
    const Input::Touch touch = Input::GetTouch(0);
    switch (touch.phase) {
      case Input::TouchPhase::Began: CreateNewStroke(touch.position.x, touch.position.y); break;
      case Input::TouchPhase::Ended:
      case Input::TouchPhase::Canceled:
        // Recognize must come first: it copies the points that ClearGesture then discards. A
        // cancelled touch is treated like a lifted one.
        Recognize();
        ClearGesture();
        break;
      default: RegisterPoint(touch.position.x, touch.position.y); break;
    }
    return;
  }
  const Engine::Vector3 mouse = Input::mousePosition();
  if (Input::GetMouseButtonDown(0)) {
    CreateNewStroke(mouse.x, mouse.y);
  } else if (Input::GetMouseButtonUp(0)) {
    Recognize();
    ClearGesture();
  } else if (Input::GetMouseButton(0)) {
    RegisterPoint(mouse.x, mouse.y);
  }
}

void GestureManager::OnDisable() { ClearGesture(); }

// Returns to the state before the first stroke: with the id back at -1, the next stroke is number
// 0. Classifications already queued are unaffected, as they own their points.
void GestureManager::ClearGesture() {
  vertexCount = 0;
  currentStrokeID = -1;
  points.clear();
  for (auto it = strokes.rbegin(); it != strokes.rend(); ++it)
    if (Engine::GameObject* stroke = it->get()) Engine::Object::Destroy(stroke);
  strokes.clear();
  currentStrokeRenderer = nullptr;
  isRecognized = false;
}

GestureRecognizer::Gesture GestureManager::CreateGesture() const { return GestureRecognizer::Gesture(points, ""); }

Engine::GameObject* GestureManager::GetSpriteFromGestureType(GestureTypes type) const {
  const auto index = static_cast<size_t>(type);
  // A negative type becomes a huge index in the cast, so this one comparison rejects it too.
  return index < gestureIcons.size() ? gestureIcons[index].get() : nullptr;
}

GestureTypes GestureManager::GetRandomFromEnemy(const Enemy& enemy) {
  if (enemy.gestures.empty()) return GestureTypes::Horizontal;
  return enemy.gestures[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(enemy.gestures.size())))];
}

std::vector<GestureTypes> GestureManager::ParseString(std::string_view text, const Enemy* enemy) {
  return ParseGestureNotation(text, enemy ? &enemy->gestures : nullptr);
}

// Returns null without a template. Without a canvas the row is still made, but with no parent.
EnemyGestureUI* GestureManager::CreateEnemyGestureUI(Enemy* enemy) {
  const EnemyGestureUI* templ = enemyUITemplate.get();
  if (!templ) return nullptr;
  Engine::GameObject* canvas = enemyUICanvas.get();
  auto* row = Engine::GameObject::Instantiate(*templ, canvas ? canvas->transform() : nullptr, false);
  if (row) row->enemy = enemy;
  return row;
}

void GestureManager::CreateNewStroke(float x, float y) {
  // The flag is set by Deliver, usually after the lift has already cleared the stroke; here it
  // removes whatever is left over from a recognised gesture.
  if (isRecognized) ClearGesture();
  lastPoint = {0, 0};
  vertexCount = 0;
  currentStrokeID += 1;
  _currentLineDistance = 0;
  currentStrokeRenderer = CreateStrokeLine(
      currentStrokeID, {strokeCamera.get(), lineMaterial.get(), startColor, endColor, startThickness, endThickness},
      strokes);
  RegisterPoint(x, y);
}

// Adds a sample to the gesture and to the visible line. `lastPoint` and the line use the raw y,
// while `points` gets the flipped one: on a screen 1080 high, y 200 is stored as 880.
void GestureManager::RegisterPoint(float x, float y) {
  const float height = static_cast<float>(Engine::Screen::height());
  screenPoint = {x, height - y, 0};
  if (!points.empty()) {
    const float d = std::hypot(x - lastPoint.x, y - lastPoint.y);
    // A dropped sample leaves `lastPoint` alone, so slow movement still adds up: with a spacing of
    // 10, a sample 6 px away is dropped and the next, 12 px away, is kept and adds 12 to the
    // length.
    if (d <= distanceBetweenPoints) return;
    _currentLineDistance += d;
  }
  points.emplace_back(x, height - y, currentStrokeID);
  lastPoint = {x, y};
  AddStrokeVertex(currentStrokeRenderer.get(), vertexCount, x, y, strokeCamera.get(), strokeCameraDepth);
}

// Runs from the runtime's posted calls. A result queued in frame 100 and seen again in frame 100
// posts itself once more; from frame 101 on it is delivered.
void GestureManager::Deliver(Engine::Runtime* runtime, int32_t queuedFrame, const std::shared_ptr<Mailbox>& mailbox,
                             const GestureRecognizer::Gesture& gesture, const GestureRecognizer::Result& result) {
  // A worker quicker than the frame would land in the lifting frame's own queue step: the result
  // waits for the next one.
  if (Engine::Time::frameCount() == queuedFrame) {
    runtime->Post([runtime, queuedFrame, mailbox, gesture, result] { Deliver(runtime, queuedFrame, mailbox, gesture, result); });
    return;
  }
  // Lowered before the owner check so that the count stays balanced for abandoned results.
  mailbox->pending -= 1;
  GestureManager* owner = mailbox->owner;
  if (!owner) return;
  owner->OnGestureRecognition.Invoke(gesture, result);
  owner->isRecognized = true;
}

// Expects the finished stroke still in `points`; one that is too short ends here without raising
// any event.
void GestureManager::Recognize() {
  if (points.size() < 3 || _currentLineDistance < MinimumSwipeDistance()) return;
  // The templates are copied once, at the first classification, and shared read-only with the
  // workers; later changes to the library's list are not picked up. Without a library the list is
  // empty, yet the stroke is still classified and delivered.
  if (!_templates) {
    if (GestureRecognizer::GestureLibrary* lib = library.get()) {
      lib->Prepare();
      _templates = std::make_shared<const std::vector<GestureRecognizer::Gesture>>(lib->gestures);
    } else {
      _templates = std::make_shared<const std::vector<GestureRecognizer::Gesture>>();
    }
  }
  if (!_mailbox) {
    _mailbox = std::make_shared<Mailbox>();
    _mailbox->owner = this;
  }
  _mailbox->pending += 1;
  Engine::Runtime* runtime = &Engine::Runtime::Current();
  const int32_t queuedFrame = Engine::Time::frameCount();
  // A simulated clock waits for the classification as for real I/O (at most 1 s of real time).
  auto ticket = std::make_shared<Engine::IoWait::Ticket>(Engine::IoWait::Begin(1.0));
  // CreateGesture runs while the closure is built, on the calling thread, so the worker never
  // reads the live `points`.
  Engine::ThreadPool::Current().Queue(
      [runtime, queuedFrame, ticket, mailbox = _mailbox, templates = _templates, gesture = CreateGesture()]() mutable {
        GestureRecognizer::Result result = GestureRecognizer::GestureLibrary::Recognize(*templates, gesture);
        runtime->Post([runtime, queuedFrame, mailbox, gesture = std::move(gesture), result = std::move(result)] {
          Deliver(runtime, queuedFrame, mailbox, gesture, result);
        });
        // Released only after the result has been posted, so a simulated clock cannot move on
        // before the result is in the queue.
        ticket->Release();
      });
}

}  // namespace MiniGames::DorozuzArorizi
