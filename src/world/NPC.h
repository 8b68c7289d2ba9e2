#pragma once
// Non-player characters, least form: `CreateNPCActor` makes a bare actor object for an NPC def
// id at a world position and rotation, named "NPC <def id>", with an empty child "Pelvis" (the
// carry point), built at once. No appearance, accessories or idle action; the def is not read.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace Engine {
class GameObject;
}

class NPC {
 public:
  static Engine::GameObject* CreateNPCActor(const std::string& npcDefId, Engine::Vector3 position, Engine::Quaternion rotation);
  // Every def id an actor was made for, in order.
  inline static std::vector<std::string> created;
  static void ResetStatics() { created.clear(); }
};
