#pragma once
// The record of one placed run object: where it stands, its yaw before the ground tilt, its
// spawn index (its number within its kind, named by the protocol), which template of its kind,
// the ground normal, and for an interactable its kind and the records of what it releases.
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace MiniGames::MazeRunner {

enum class EInteractableType : int32_t { NONE = 0, SOCIAL = 1, MULTITOUCH = 2 };

struct SpawnInfo {
  Engine::Vector3 position;
  Engine::Quaternion rotation;
  int32_t index = 0;
  int32_t rndTemplateIndex = 0;
  Engine::Vector3 normal;
  std::vector<SpawnInfo> objectiveSpawnInfos;
  EInteractableType interactableType = EInteractableType::NONE;
};

}  // namespace MiniGames::MazeRunner
