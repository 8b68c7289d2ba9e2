/*
 * Works on one scene object or, through its transform, on the tree below it. The two recursive
 * functions handle an object before its children and follow child order. SafeDestroy alone accepts
 * null; the others read the object at once, so callers must pass a real one.
 */
#include "util/CoreSceneObjectExtensions.h"

#include "engine/Scene.h"
#include "engine/Transform.h"

void CoreSceneObjectExtensions::SetParent(Engine::GameObject* object, Engine::GameObject* parent) {
  object->transform()->SetParent(parent->transform(), true);
}

void CoreSceneObjectExtensions::SafeDestroy(Engine::GameObject* object) {
  if (object && !object->IsDestroyPending()) Engine::Object::Destroy(object);
}

void CoreSceneObjectExtensions::SetLayerRecursively(Engine::GameObject* object, int32_t layer) {
  object->SetLayer(layer);
  const Engine::Transform* t = object->transform();
  for (int i = 0; i < t->childCount(); ++i) SetLayerRecursively(t->GetChild(i)->gameObject(), layer);
}

std::vector<Engine::GameObject*> CoreSceneObjectExtensions::GetSceneObjectsWithLayer(Engine::GameObject* object,
                                                                                     int32_t layer, bool exclude) {
  std::vector<Engine::GameObject*> out;
  // The comparison with exclude flips the layer test: for an object on layer 5 and a search for 5,
  // true != false keeps it and true != true drops it.
  if ((object->layer() == layer) != exclude) out.push_back(object);
  const Engine::Transform* t = object->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    auto part = GetSceneObjectsWithLayer(t->GetChild(i)->gameObject(), layer, exclude);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

bool CoreSceneObjectExtensions::IsTemplate(const Engine::GameObject* object) {
  const Engine::Scene* scene = object->scene();
  // The engine's template store is the one scene that is neither live nor loaded.
  return !scene || (!scene->live() && !scene->isLoaded());
}
