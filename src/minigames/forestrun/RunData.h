#pragma once
// A maze's data: its objective, interactable, chest and deposit templates (only the first chest
// and deposit templates are used). `GetValidObjectiveIndexes` lists, in order, the objective
// templates not reserved for interactables; it is computed on first use and kept.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Object.h"

namespace Engine {
class GameObject;
}

namespace MiniGames::MazeRunner {

struct RunData {
  struct ObjectiveInfo {
    Engine::Ref<Engine::GameObject> objectiveHQ, objectiveLQ;
    bool reservedForInteractable = false;
    bool randomRotation = false;
  };
  // The same three fields serve plain, multi-touch and social interactables.
  struct InteractableInfo {
    Engine::Ref<Engine::GameObject> gameObjectReference;
    int32_t forcedObjectiveIndex = -1;
    bool randomRotation = false;
  };
  struct TemplateInfo {
    Engine::Ref<Engine::GameObject> gameObjectReference;
  };

  std::vector<ObjectiveInfo> objectiveInfo;
  std::vector<InteractableInfo> interactableInfo;
  std::vector<InteractableInfo> interactableMultiTouchInfo;
  std::vector<InteractableInfo> interactableSocialInfo;
  std::vector<TemplateInfo> chestInfo;
  std::vector<TemplateInfo> depositInfo;

  const std::vector<int32_t>& GetValidObjectiveIndexes() {
    if (!validObjectiveIndexes_) {
      validObjectiveIndexes_.emplace();
      for (size_t i = 0; i < objectiveInfo.size(); ++i)
        if (!objectiveInfo[i].reservedForInteractable) validObjectiveIndexes_->push_back(static_cast<int32_t>(i));
    }
    return *validObjectiveIndexes_;
  }

 private:
  std::optional<std::vector<int32_t>> validObjectiveIndexes_;
};

}  // namespace MiniGames::MazeRunner
