#pragma once
// Operations on a transform and the hierarchy below it. Every walk is pre-order depth first: the
// start, then each child's whole subtree in child order, inactive objects included. A search
// returns the first match of the walk. The ignore filter (`ignoreName`) skips each child whose
// name contains the text (case-sensitive) with its subtree; only null switches it off, so the
// empty text skips every child. Main thread only.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"

namespace Engine {
class Material;
class MeshCollider;
class Renderer;
class Shader;
class SkinnedMeshRenderer;
class Texture;
}  // namespace Engine

class CoreTransformExtensions {
 public:
  // Default: the first object, the start included, whose lower-cased name contains the
  // lower-cased text. excludeParent skips only the start; exactName compares whole names;
  // caseSensitive compares without lower-casing.
  static Engine::Transform* FindChildByName(Engine::Transform* parent, std::string_view findName,
                                            bool excludeParent = false, bool exactName = false,
                                            bool caseSensitive = false);
  // Every transform whose lower-cased name contains a text, all matches of the first text
  // first; each transform once.
  static std::vector<Engine::Transform*> FindChildrenByName(Engine::Transform* parent,
                                                            std::span<const std::string> names);
  static Engine::Transform* FindSkinnedMeshObject(Engine::Transform* parent, bool excludeParent = false);
  // The first object with a skinned mesh renderer whose name contains the text ignoring case.
  static Engine::Transform* FindSkinnedMeshObjectContainingName(Engine::Transform* parent, std::string_view containing,
                                                                bool excludeParent = false);
  // The renderer of the first object with one whose name contains the text, case-sensitive.
  static Engine::Renderer* FindRendererObjectContainingName(Engine::Transform* parent, std::string_view containing,
                                                            bool excludeParent = false);
  // The start's component of type T, else the nearest ancestor's; inactive objects count.
  template <class T>
  static T* GetComponentInParentOV(const Engine::Transform* start) {
    for (const Engine::Transform* t = start; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  static Engine::Transform* FindRootParent(Engine::Transform* start);
  // The start or nearest ancestor whose name contains the text ignoring case; the topmost
  // object is never tested.
  static Engine::Transform* FindParentContainingName(Engine::Transform* start, std::string_view name);

  // The first component of type T on each object of the walk.
  template <class T>
  static std::vector<T*> GetAllComponentsOfType(const Engine::Transform* parent) {
    std::vector<T*> out;
    if (parent) Walk(parent, [&out](const Engine::Transform& t) {
        if (T* c = t.gameObject()->GetComponent<T>()) out.push_back(c);
      });
    return out;
  }
  template <class T>
  static T* GetChildComponentOfType(const Engine::Transform* start) {
    if (!start) return nullptr;
    if (T* c = start->gameObject()->GetComponent<T>()) return c;
    for (int i = 0; i < start->childCount(); ++i)
      if (T* c = GetChildComponentOfType<T>(start->GetChild(i))) return c;
    return nullptr;
  }
  template <class T>
  static std::vector<T*> GetAllComponentsInChildren(const Engine::Transform* parent) {
    return GetAllComponentsOfType<T>(parent);
  }
  static std::vector<Engine::Renderer*> GetAllChildRenderers(const Engine::Transform* parent);
  // With verifyRigidbody, each listed collider's object without a rigid body gets a kinematic
  // one without gravity.
  static std::vector<Engine::MeshCollider*> GetAllChildMeshColliders(const Engine::Transform* parent,
                                                                     bool verifyRigidbody = false);
  static std::vector<Engine::Transform*> GetAllChildTransforms(Engine::Transform* parent);

  // Layers 0 to 31 only; any other value changes nothing.
  static void SetLayer(Engine::Transform* parent, int32_t layer);
  // With true, marks the start and every descendant static, except objects with a rigid body:
  // below the start such an object is skipped with its subtree. False changes nothing.
  static void SetStatic(Engine::Transform* parent, bool isStatic);
  // Switches the emission of every particle system of the hierarchy.
  static void SetRecursiveEmission(Engine::Transform* parent, bool enabled);
  // Objects named exactly "FX" are switched and not descended into; the start is tested too.
  static void SetActiveFXRecursively(Engine::Transform* parent, bool active);

  // Writes the colour property where the material has it and the colour differs (approximate
  // colour equality); a missing material logs "<name> has a null shared material!" (or
  // " has a null material!" for own copies).
  static void SetAllChildColors(Engine::Transform* parent, std::string_view matParam, Engine::Color color,
                                bool shared = true);
  static void SetAllChildShaderColor(Engine::Transform* parent, std::string_view colorName, Engine::Color color,
                                     const char* ignoreName = nullptr);
  static void SetAllChildMultiShaderKeyword(Engine::Transform* parent, std::string_view enableKeyword,
                                            std::string_view disableKeyword, const char* ignoreName = nullptr);
  static void SetAllChildShaderKeywords(Engine::Transform* parent, std::span<const std::string> enableKeywords,
                                        std::span<const std::string> disableKeywords, const char* ignoreName = nullptr);
  // High (15) enables "HQ_ON" and disables "HQ_OFF", any other quality the reverse; "FX" objects
  // are skipped.
  static void SetAllChildMultiShaderQuality(Engine::Transform* parent, int32_t quality);
  // "DIRTY_ON" / "DIRTY_OFF" the same way.
  static void SetAllChildMultiShaderDirty(Engine::Transform* parent, bool enabled);
  static void SetAllChildShaderLODs(Engine::Transform* parent, int32_t lod, const char* ignoreName = nullptr);
  // The shader looked up by name on every shared material.
  static void SetAllChildShaders(Engine::Transform* parent, std::string_view shaderName);
  static void SetAllChildShaders(Engine::Transform* parent, Engine::Shader* shader, const char* ignoreName = nullptr);
  // Shared materials whose shader is named exactly `replaceShader` get the shader named `shader`;
  // below an object whose shader already is `shader` the walk does not descend.
  static void ReplaceAllChildShaders(Engine::Transform* parent, std::string_view replaceShader, std::string_view shader);
  // The start object only: sets the shared material's texture property when it has the
  // property and holds another texture there.
  static void SetTexture(Engine::Transform* parent, std::string_view matParam, Engine::Texture* texture);
  // Every shared material's texture property, unchecked.
  static void SetAllChildTextures(Engine::Transform* parent, std::string_view matParam, Engine::Texture* texture);
  // Own material copies of every renderer, in slot order; with a shader name only those whose
  // shader's name contains it ignoring case.
  static std::vector<Engine::Material*> GetAllMaterials(Engine::Transform* parent, std::string_view shaderName = {});
  // Every renderer gets its own material copies.
  static void SplitAllMaterials(Engine::Transform* parent);
  // SplitAllMaterials once per start transform; destroyed entries are dropped after each addition.
  static void SplitAllMaterialsTracked(Engine::Transform* parent);
  static size_t SplitMaterialsTrackedCount();

  static void ResetToZero(Engine::Transform* transform);
  static void Clear(Engine::Transform* transform) { ResetToZero(transform); }
  static void SetParentAndResetToZero(Engine::Transform* transform, Engine::Transform* parent);
  // Parent, the parent's layer on the whole subtree, then Clear.
  static void SetParentUI(Engine::Transform* transform, Engine::Transform* parent);
  // "/Top/Mid/Leaf".
  static std::string GetPath(const Engine::Transform* current);
  // Degrees in [0, 360) in the XY plane: 0 toward +Y, 90 toward −X, counter-clockwise.
  static float AngleTo(const Engine::Transform* transform, Engine::Vector3 position);
  static float AngleTo(const Engine::Transform* transform, const Engine::Transform* other) {
    return AngleTo(transform, other->position());
  }

 private:
  template <class Visit>
  static void Walk(const Engine::Transform* t, const Visit& visit, const char* ignoreName = nullptr) {
    visit(*t);
    for (int i = 0; i < t->childCount(); ++i) {
      const Engine::Transform* child = t->GetChild(i);
      if (ignoreName && child->gameObject()->name().find(ignoreName) != std::string::npos) continue;
      Walk(child, visit, ignoreName);
    }
  }
};
