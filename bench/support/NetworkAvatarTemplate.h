#pragma once
// A remote avatar template as the actor bundle holds it: controller and body on the root, the
// nodes the body and the overlay hang from below it.
#include "actors/ActorMesh.h"
#include "actors/Avatar_Network.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace BenchSupport {

inline Engine::GameObject* NetworkAvatarTemplate() {
  Engine::GameObject* root = Engine::GameObject::Create("Avatar_Network");
  root->AddComponent<Avatar_Network>()->parentGroup = ActorParentGroup::Avatar;
  root->AddComponent<ActorMesh>();
  for (const char* name : {"OffsetBase", "PetNodes", "ChatNode", "NameNode", "FXNode"}) {
    Engine::GameObject* node = Engine::GameObject::Create(name);
    node->transform()->SetParent(root->transform(), false);
  }
  return root;
}

}  // namespace BenchSupport
