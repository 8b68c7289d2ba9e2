/*
 * Ties the field names of the run's data asset and its three nested record types to their C++
 * members, then registers the asset for bundle loading. Each quoted name is the key of its member,
 * so renaming a member in C++ alone leaves the key as it was.
 */
#include "minigames/forestrun/RunData.h"

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"

namespace MiniGames::MazeRunner {

// The type name joins outer and nested type with a plus sign, as .NET writes nested types, not
// with C++ colons; the other two records follow the same form.
Engine::MemberTable RunData::ObjectiveInfo::MakeMemberTable() {
  return Engine::MemberTableBuilder<ObjectiveInfo>("MiniGames.MazeRunner.RunData+ObjectiveInfo")
      .Field("objectiveHQ", &ObjectiveInfo::objectiveHQ)
      .Field("objectiveLQ", &ObjectiveInfo::objectiveLQ)
      .Field("reservedForInteractable", &ObjectiveInfo::reservedForInteractable)
      .Field("randomRotation", &ObjectiveInfo::randomRotation)
      .Build();
}

Engine::MemberTable RunData::InteractableInfo::MakeMemberTable() {
  return Engine::MemberTableBuilder<InteractableInfo>("MiniGames.MazeRunner.RunData+InteractableInfo")
      .Field("gameObjectReference", &InteractableInfo::gameObjectReference)
      .Field("forcedObjectiveIndex", &InteractableInfo::forcedObjectiveIndex)
      .Field("randomRotation", &InteractableInfo::randomRotation)
      .Build();
}

Engine::MemberTable RunData::TemplateInfo::MakeMemberTable() {
  return Engine::MemberTableBuilder<TemplateInfo>("MiniGames.MazeRunner.RunData+TemplateInfo")
      .Field("gameObjectReference", &TemplateInfo::gameObjectReference)
      .Build();
}

Engine::MemberTable RunData::MakeMemberTable() {
  return Engine::MemberTableBuilder<RunData>("MiniGames.MazeRunner.RunData")
      .Field("objectiveInfo", &RunData::objectiveInfo)
      .Field("interactableInfo", &RunData::interactableInfo)
      .Field("interactableMultiTouchInfo", &RunData::interactableMultiTouchInfo)
      .Field("interactableSocialInfo", &RunData::interactableSocialInfo)
      .Field("chestInfo", &RunData::chestInfo)
      .Field("depositInfo", &RunData::depositInfo)
      .Build();
}

// Only the outer type is registered as an asset; the nested records have just their tables.
KVRT_BUNDLE_DATA_ASSET(RunData);

}  // namespace MiniGames::MazeRunner
