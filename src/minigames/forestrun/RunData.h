#pragma once
// A maze's data asset, loaded from the maze's bundle: its objective, interactable, chest and
// deposit templates (only the first chest and deposit templates are used).
// `GetValidObjectiveIndexes` lists, in order, the objective templates not reserved for
// interactables; it is computed on first use and kept.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
}

namespace MiniGames::MazeRunner {

class RunData final : public Engine::DataAsset {
  KVRT_TYPE(RunData, DataAsset, "MiniGames.MazeRunner.RunData")
  KVRT_MEMBERS(RunData)

 public:
  struct ObjectiveInfo {
    KVRT_MEMBERS(ObjectiveInfo)

   public:
    Engine::Ref<Engine::GameObject> objectiveHQ, objectiveLQ;
    bool reservedForInteractable = false;
    bool randomRotation = false;
  };
  // The same three fields serve plain, multi-touch and social interactables.
  struct InteractableInfo {
    KVRT_MEMBERS(InteractableInfo)

   public:
    Engine::Ref<Engine::GameObject> gameObjectReference;
    int32_t forcedObjectiveIndex = -1;
    bool randomRotation = false;
  };
  struct TemplateInfo {
    KVRT_MEMBERS(TemplateInfo)

   public:
    Engine::Ref<Engine::GameObject> gameObjectReference;
  };

  RunData() = default;
  RunData(const RunData& other)
      : DataAsset(other),
        objectiveInfo(other.objectiveInfo),
        interactableInfo(other.interactableInfo),
        interactableMultiTouchInfo(other.interactableMultiTouchInfo),
        interactableSocialInfo(other.interactableSocialInfo),
        chestInfo(other.chestInfo),
        depositInfo(other.depositInfo) {}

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
