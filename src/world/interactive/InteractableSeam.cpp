// The perches of a placed accessory.
#include "world/InteractableSeam.h"

#include "engine/GameObject.h"
#include "world/interactive/Perchable.h"

void InteractableSeam::AddPerchable(Engine::GameObject& object) {
  if (!object.GetComponent<Perchable>()) object.AddComponent<Perchable>();
}
