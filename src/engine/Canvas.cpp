/*
 * Answers canvas and group questions by walking up the transform parents at each call. Nothing is
 * cached, so a reparented object gets its new root and groups at once. The canvas getters climb to
 * the root and read its fields, while the three group queries fold whatever ForEachGroup visits.
 */
#include "engine/Canvas.h"

#include <utility>

#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Engine {

namespace {
std::string& DefaultShaderSlot() {
  static std::string shader;
  return shader;
}

// Calls `fn` for each enabled group from `object` up, stopping after one that ignores its parents.
template <class Fn>
void ForEachGroup(const GameObject* object, Fn fn) {
  // A null object visits no group, so the queries return their start values: alpha 1 and true.
  for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    for (const CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      // Skipped before ignoreParentGroups is read, so a disabled group cannot end the walk.
      if (!g->enabled()) continue;
      fn(*g);
      // The ignoring group itself has already counted: with alpha 0.5 here and 0.5 on a parent,
      // the result is 0.5, not 0.25.
      if (g->ignoreParentGroups) return;
    }
  }
}
}  // namespace

Canvas* Canvas::parentCanvas() const {
  const Transform* t = transform();
  // Starts at the parent, so a canvas never finds itself and the climb in rootCanvas ends.
  for (const Transform* p = t ? t->parent() : nullptr; p; p = p->parent())
    if (Canvas* c = p->GetComponent<Canvas>()) return c;
  return nullptr;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* c = const_cast<Canvas*>(this);
  while (Canvas* p = c->parentCanvas()) c = p;
  return c;
}

// A value set on a nested canvas is stored but not read here while a canvas sits above it.
float Canvas::scaleFactor() const { return rootCanvas()->scaleFactor_; }
float Canvas::referencePixelsPerUnit() const { return rootCanvas()->referencePixelsPerUnit_; }
Camera* Canvas::camera() const { return rootCanvas()->worldCamera.get(); }

const std::string& Canvas::defaultMaterialShader() { return DefaultShaderSlot(); }
void Canvas::SetDefaultMaterialShader(std::string shader) { DefaultShaderSlot() = std::move(shader); }

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
  float a = 1;
  ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha; });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  bool ok = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}

bool CanvasGroup::BlocksRaycasts(const GameObject* object) {
  bool ok = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}

// Their member tables are in CanvasMemberTables.cpp.
KVRT_BUNDLE_COMPONENT(Canvas);
KVRT_BUNDLE_COMPONENT(CanvasGroup);

}  // namespace Engine
