#pragma once
// Gesture input of the gesture battle: one finger draws a stroke as a red-to-white tapering line
// in front of the stroke camera. A sample closer than `distanceBetweenPoints` (10 px, inclusive)
// to the last accepted one is dropped; the first sample of a gesture is always kept. Points are
// stored with the vertical axis flipped (screen height - y). Lifting the finger destroys the
// lines at once; a stroke of at least 3 points and `minimumSwipeDistance` pixels of the tuning
// record is classified on the thread pool (`GestureLibrary::Recognize`), and the result comes
// back through `Runtime::Post` in a later frame, where it raises `OnGestureRecognition` even when
// input was turned off meanwhile; a simulated clock waits for the classification as for real
// I/O. Turning the manager's object off drops a stroke in progress.
// The manager also reads the level data's gesture notation and makes phantoms' icon rows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Color.h"
#include "engine/Delegate.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "minigames/gesturebattle/GestureTypes.h"
#include "util/gesture/GestureRecognizer.h"

namespace Engine {
class Camera;
class GameObject;
class LineRenderer;
class Material;
class Runtime;
}  // namespace Engine

namespace MiniGames::DorozuzArorizi {

class Enemy;
class EnemyGestureUI;

class GestureManager : public SceneBehaviour {
  KVRT_TYPE(GestureManager, SceneBehaviour, "MiniGames.DorozuzArorizi.GestureManager")
  KVRT_MEMBERS(GestureManager)

 public:
  GestureManager() = default;
  GestureManager(const GestureManager& other);
  ~GestureManager() override;

  Engine::Ref<GestureRecognizer::GestureLibrary> library;
  Engine::Ref<Engine::Camera> strokeCamera;
  float distanceBetweenPoints = 10;
  float startThickness = 0.5f, endThickness = 0.05f;
  float strokeCameraDepth = 25;
  Engine::Ref<Engine::Material> lineMaterial;
  Engine::Color startColor{1, 0, 0, 1}, endColor{1, 1, 1, 1};
  Engine::Ref<EnemyGestureUI> enemyUITemplate;
  Engine::Ref<Engine::GameObject> enemyUICanvas;
  std::vector<Engine::Ref<Engine::GameObject>> gestureIcons{Engine::Ref<Engine::GameObject>()};
  Engine::Delegate<void(const GestureRecognizer::Gesture&, const GestureRecognizer::Result&)> OnGestureRecognition;
  Engine::Ref<Engine::LineRenderer> currentStrokeRenderer;
  int32_t currentStrokeID = -1;
  Engine::Vector2 lastPoint;
  int32_t vertexCount = 0;
  std::vector<GestureRecognizer::Point> points;
  std::vector<Engine::Ref<Engine::GameObject>> strokes;
  bool isRecognized = false;
  Engine::Vector3 screenPoint;

  float CurrentLineDistance() const { return _currentLineDistance; }
  // Classifications queued and not yet delivered.
  int32_t PendingClassifications() const;

  void ClearGesture();
  GestureRecognizer::Gesture CreateGesture() const;
  static GestureTypes GetTypeFromResult(const GestureRecognizer::Result& result) {
    return GestureTypeFromTemplateName(result.Name);
  }
  Engine::GameObject* GetSpriteFromGestureType(GestureTypes type) const;
  static GestureTypes GetRandomFromEnemy(const Enemy& enemy);
  static std::vector<GestureTypes> ParseString(std::string_view text, const Enemy* enemy);
  EnemyGestureUI* CreateEnemyGestureUI(Enemy* enemy);

  // The input steps, as the frame runs them.
  void CreateNewStroke(float x, float y);
  void RegisterPoint(float x, float y);
  void Recognize();

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  struct Mailbox;
  float MinimumSwipeDistance() const;
  static void Deliver(Engine::Runtime* runtime, int32_t queuedFrame, const std::shared_ptr<Mailbox>& mailbox,
                      const GestureRecognizer::Gesture& gesture, const GestureRecognizer::Result& result);

  float _currentLineDistance = 0;
  std::shared_ptr<Mailbox> _mailbox;
  std::shared_ptr<const std::vector<GestureRecognizer::Gesture>> _templates;
};

}  // namespace MiniGames::DorozuzArorizi
