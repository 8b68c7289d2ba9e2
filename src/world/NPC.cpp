/*
 * Builds a placeholder actor for an NPC and records its def id.
 */
#include "world/NPC.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

Engine::GameObject* NPC::CreateNPCActor(const std::string& npcDefId, Engine::Vector3 position, Engine::Quaternion rotation) {
  Engine::GameObject* actor = Engine::GameObject::Create("NPC " + npcDefId);
  actor->transform()->SetPositionAndRotation(position, rotation);
  // `false` keeps the child's local placement, so it follows the actor's position and rotation
  // instead of staying at the world origin.
  Engine::GameObject::Create("Pelvis")->transform()->SetParent(actor->transform(), false);
  created.push_back(npcDefId);
  return actor;
}
