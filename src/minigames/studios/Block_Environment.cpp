/*
 * Colours one child renderer's material once at start, and does nothing when the renderer or its
 * material is missing.
 */
#include "minigames/studios/Block_Environment.h"

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderer.h"

void Block_Environment::Start() {
  auto* renderer = GetComponentInChildren<Engine::MeshRenderer>();
  if (!renderer) return;
  if (Engine::Material* material = renderer->material()) material->SetColor(color);
}
