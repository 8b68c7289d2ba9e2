#pragma once
// Canvases and canvas groups, as records. A canvas is root when no canvas sits above it; a
// nested canvas takes its root's camera, scale factor and reference pixels per unit. Nothing is
// drawn. Threads: main thread only.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {

class Camera;

enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Behaviour {
  KVRT_TYPE(Canvas, Behaviour, "Engine.Canvas")
  KVRT_MEMBERS(Canvas)

 public:
  Canvas() = default;
  Canvas(const Canvas&) = default;

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  float planeDistance = 100;
  Ref<Camera> worldCamera;
  int32_t sortingOrder = 0;

  // The canvas above this one, or nullptr for a root canvas.
  Canvas* parentCanvas() const;
  bool isRootCanvas() const { return parentCanvas() == nullptr; }
  Canvas* rootCanvas() const;
  // Own values on a root canvas; the root's on a nested one.
  float scaleFactor() const;
  void SetScaleFactor(float f) { scaleFactor_ = f; }
  float referencePixelsPerUnit() const;
  void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }
  Camera* camera() const;

  // Shader name of the default canvas material (empty: the built-in one).
  static const std::string& defaultMaterialShader();
  static void SetDefaultMaterialShader(std::string shader);

 private:
  float scaleFactor_ = 1;
  float referencePixelsPerUnit_ = 100;
};

// Alpha, interactability and ray blocking for a subtree. Groups multiply down the hierarchy up to
// one that ignores its parents.
class CanvasGroup final : public Behaviour {
  KVRT_TYPE(CanvasGroup, Behaviour, "Engine.CanvasGroup")
  KVRT_MEMBERS(CanvasGroup)

 public:
  CanvasGroup() = default;
  CanvasGroup(const CanvasGroup&) = default;

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // For `object`: the product of the enabled groups' alphas and whether all of them are
  // interactable and block rays.
  static float EffectiveAlpha(const GameObject* object);
  static bool AllowsInteraction(const GameObject* object);
  static bool BlocksRaycasts(const GameObject* object);
};

}  // namespace Engine
