#pragma once
// The den items' shared loading and collision set-up, least form: a den item's data object and
// model out of its data bundle through the object cache, the colliders of a placed model and
// its edit touch target. Main thread only.
//
// Nodes are found by word: the root or a descendant whose lower-cased name contains it. The
// mesh collider goes on the single "collision" node (of several, those named with "ice" or
// "dirt" are dropped first), with a kinematic rigid body and the node's renderer off; the node is
// active only for forced, climbable or stack-on items. The trigger box goes on the single
// "box_collider" node (a pet gets a new one at (0, 0.5, 0)). Missing or doubled nodes are
// logged as artist errors and leave that collider absent.
#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"

class BaseDef;
class DenAccessoryDataObject;
class DenAccessoryDef;
class Touchable;
namespace Engine {
class BoxCollider;
class GameObject;
class MeshCollider;
class Rigidbody;
}  // namespace Engine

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
  static Engine::MeshCollider* CreateMeshCollider(Engine::GameObject* model, const DenAccessoryDef* def,
                                                  bool forceCollision);
  static Engine::BoxCollider* CreateBoxCollider(Engine::GameObject* model, bool isPet);
  // Kinematic, without gravity.
  static void SetRigidbodyValues(Engine::Rigidbody* body);
  // The edit touch target of a placed item: selectable, draggable, rotatable, no delay before a
  // drag, drags passed through to the world; on layer "34324" for stackable or def-less items,
  // else "34327".
  static Touchable* CreateTouchable(Engine::GameObject* object, const DenAccessoryDef* def);
  // Destroy the model's "box_collider" / "collision" nodes; a missing or doubled node is an
  // artist error (logged).
  static void DestroyBoxCollider(Engine::GameObject* model);
  static void DestroyMeshCollider(Engine::GameObject* model);
};
