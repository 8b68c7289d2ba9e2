#pragma once
// The movement controller of the benches' avatar bodies, with the speed and gaits the mover
// writes every frame (without it every write logs the missing parameter).
#include <memory>

#include "engine/AnimatorController.h"

namespace BenchSupport {

inline std::shared_ptr<Engine::AnimatorController> MovementController() {
  auto controller = std::make_shared<Engine::AnimatorController>();
  controller->name = "World";
  controller->parameters.push_back({"MoveSpeed", Engine::AnimatorControllerParameterType::Float});
  controller->parameters.push_back({"WalkType", Engine::AnimatorControllerParameterType::Float, 0.5f});
  controller->parameters.push_back({"RunType", Engine::AnimatorControllerParameterType::Float});
  Engine::AnimatorControllerLayer layer;
  layer.name = "Base Layer";
  Engine::AnimatorState movement;
  movement.name = "Movement";
  layer.stateMachine.states.push_back(movement);
  controller->layers.push_back(layer);
  return controller;
}

}  // namespace BenchSupport
