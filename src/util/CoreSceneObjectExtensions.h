#pragma once
// Operations on scene objects: re-parenting that keeps the world pose, a destroy that accepts
// missing objects, layers over a whole tree, objects of a tree by layer, templates, and
// component get-or-add. `CoreGameObjectExtensions` is the same class under its other name.
// Main thread only.
#include <cstdint>
#include <vector>

#include "engine/GameObject.h"

class CoreSceneObjectExtensions {
 public:
  static void SetParent(Engine::GameObject* object, Engine::GameObject* parent);
  // The end-of-frame destroy, when the object exists and is not destroyed yet.
  static void SafeDestroy(Engine::GameObject* object);
  // The object and every descendant, parent before children.
  static void SetLayerRecursively(Engine::GameObject* object, int32_t layer);
  // The tree's objects on the layer (or, with exclude, on any other), in walk order.
  static std::vector<Engine::GameObject*> GetSceneObjectsWithLayer(Engine::GameObject* object, int32_t layer,
                                                                   bool exclude);
  // A template asset in no loaded scene.
  static bool IsTemplate(const Engine::GameObject* object);
  template <class T>
  static T* GetOrAddComponent(Engine::GameObject* object) {
    if (T* found = object->GetComponent<T>()) return found;
    return object->AddComponent<T>();
  }
  template <class T>
  static bool HasComponent(const Engine::GameObject* object) {
    return object->GetComponent<T>() != nullptr;
  }
};

using CoreGameObjectExtensions = CoreSceneObjectExtensions;
