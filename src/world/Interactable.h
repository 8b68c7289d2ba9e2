#pragma once
// The den items' shared loading and collision set-up, least form: a den item's data object and
// model out of its data bundle through the object cache, and the colliders of a placed model.
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"

class BaseDef;
class DenAccessoryDataObject;
class DenAccessoryDef;
namespace Engine {
class GameObject;
}

class Interactable {
 public:
  // The data bundle path of a den item: "DenAccessories" + its bundle id (with a leading "/")
  // + "/Data"; an e-book's: its bundle id + "/Data". Empty for other defs.
  static std::string DataObjectPath(const BaseDef* def);
  // The def's data object through the object cache for the requester (queue DenItemData); the
  // callback gets it, or none after "Data NOT FOUND for " + name + " at path " + path. Other
  // def kinds end without a callback.
  static Engine::Routine GetDenAccessoryDataObject(std::shared_ptr<BaseDef> def, Engine::Ref<Engine::GameObject> requester,
                                                   std::function<void(DenAccessoryDataObject*)> callback);
  // The data object's asset when it is a scene-object template; else none after
  // "GetDenAccessoryModel NULL " + name.
  static Engine::Routine GetDenAccessoryModel(std::shared_ptr<DenAccessoryDef> def,
                                              Engine::Ref<Engine::GameObject> requester,
                                              std::function<void(Engine::GameObject*)> callback);
  // A mesh collider on each "collision" node of the model (climbable items and forced ones
  // keep theirs enabled, others have it disabled) and a box collider on its "box_collider"
  // node (a trigger for pets).
  static void CreateMeshCollider(Engine::GameObject* model, const DenAccessoryDef* def, bool forceCollision);
  static void CreateBoxCollider(Engine::GameObject* model, bool isPet);
  // Destroy the model's "box_collider" / "collision" nodes; a missing or doubled node is an
  // artist error (logged).
  static void DestroyBoxCollider(Engine::GameObject* model);
  static void DestroyMeshCollider(Engine::GameObject* model);
};
