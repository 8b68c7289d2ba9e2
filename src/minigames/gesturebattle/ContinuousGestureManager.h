#pragma once
// The second gesture input of the gesture battle, over the continuous template recogniser: the
// same red-to-white line (at a fixed depth of 10), samples kept only when more than
// `distanceBetweenPoints` from the last one (the first measured from (0, 0)), no minimum length.
// Lifting the finger logs "Processing Gesture!", hands a copy of the points (at least two) to the
// thread pool and empties the list; the recogniser keeps working buffers of its own, so its
// classifications run one after another (a lock the work items share). The best result comes
// back through `Runtime::Post`, raises `OnContinuousGestureRecognition` and logs "Finished
// Processing Gesture!". The templates come from `library` at start when none are set (id = the
// gesture's name, its recorded points); the game's input switch does not act on this manager.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Color.h"
#include "engine/Delegate.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "minigames/gesturebattle/ContinuousGestureRecognizer.h"
#include "minigames/gesturebattle/GestureTypes.h"

namespace Engine {
class Camera;
class GameObject;
class LineRenderer;
class Material;
}  // namespace Engine

namespace GestureRecognizer {
class GestureLibrary;
}

namespace MiniGames::DorozuzArorizi {

class ContinuousGestureManager : public SceneBehaviour {
  KVRT_TYPE(ContinuousGestureManager, SceneBehaviour, "MiniGames.DorozuzArorizi.ContinuousGestureManager")
  KVRT_MEMBERS(ContinuousGestureManager)

 public:
  static constexpr float kStrokeDepth = 10;
  static constexpr double kSamplePointDistance = 5;

  ContinuousGestureManager() = default;
  ContinuousGestureManager(const ContinuousGestureManager& other);
  ~ContinuousGestureManager() override;

  Engine::Ref<GestureRecognizer::GestureLibrary> library;
  Engine::Ref<Engine::Camera> strokeCamera;
  float distanceBetweenPoints = 10;
  float startThickness = 0.5f, endThickness = 0.05f;
  Engine::Ref<Engine::Material> lineMaterial;
  Engine::Color startColor{1, 0, 0, 1}, endColor{1, 1, 1, 1};
  std::vector<Engine::Ref<Engine::GameObject>> gestureIcons{Engine::Ref<Engine::GameObject>()};
  std::vector<ContinuousGestureRecognizer::Template> Templates;
  Engine::Delegate<void(const ContinuousGestureRecognizer::Result&)> OnContinuousGestureRecognition;
  Engine::Ref<Engine::LineRenderer> currentStrokeRenderer;
  int32_t currentStrokeID = -1;
  Engine::Vector2 lastPoint;
  int32_t vertexCount = 0;
  std::vector<Engine::Vector2> points;
  std::vector<Engine::Ref<Engine::GameObject>> strokes;
  bool isRecognized = false;
  Engine::Vector3 screenPoint;
  std::shared_ptr<ContinuousGestureRecognizer::Result> latestResult;

  void ClearGesture();
  static GestureTypes GetTypeFromResult(const ContinuousGestureRecognizer::Result& result);
  Engine::GameObject* GetSpriteFromGestureType(GestureTypes type) const;
  static std::vector<ContinuousGestureRecognizer::Template> generateTemplatesFromLibrary(
      const GestureRecognizer::GestureLibrary* library, bool reverse);
  void ProcessGestureLibrary() { Templates = generateTemplatesFromLibrary(library.get(), true); }

  void CreateNewStroke(float x, float y);
  void RegisterPoint(float x, float y);
  void Recognize();
  // Builds the recogniser (the start step).
  void BuildRecognizer();

 protected:
  void Start() override { BuildRecognizer(); }
  void Update() override;
  void OnDisable() override { ClearGesture(); }

 private:
  struct Shared;
  std::shared_ptr<Shared> _shared;
};

}  // namespace MiniGames::DorozuzArorizi
