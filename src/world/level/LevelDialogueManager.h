#pragma once
// A touchable character or object that plays the level's dialogue scenes. At creation it shows
// `worldObject` as `useWorldObject` says; at start it keeps the scenes of `allScenes` whose
// cut-scene def exists and is available now, and sets its touch prompt up (offset (0, 0.7, 0),
// scale 0.002, image "18174") with a notification while a scene is unwatched. A touch opens the
// first unwatched scene in the dialogue window; once all are watched it replays them in order
// (the last one from then on) with `playInOrder`, else a random one.
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
}
class LevelTouchable;

class LevelDialogueManager : public ManagedBehaviour {
  KVRT_TYPE(LevelDialogueManager, ManagedBehaviour, "LevelDialogueManager")
  KVRT_MEMBERS(LevelDialogueManager)

 public:
  static constexpr const char* kPromptImageDefID = "18174";
  static constexpr float kPromptHeight = 0.7f;
  static constexpr float kPromptScale = 0.002f;

  LevelDialogueManager() = default;
  LevelDialogueManager(const LevelDialogueManager& other)
      : ManagedBehaviour(other),
        allScenes(other.allScenes),
        playInOrder(other.playInOrder),
        useWorldObject(other.useWorldObject),
        worldObject(other.worldObject) {}

  std::vector<std::string> allScenes;
  bool playInOrder = true;
  bool useWorldObject = true;
  Engine::Ref<Engine::GameObject> worldObject;

  bool HasUnseenScenes() const;
  void OnTouched();
  const std::vector<std::string>& availableScenes() const { return availableScenes_; }
  int lastWatchedIndex() const { return lastWatchedIndex_; }

  void MAwake() override;
  void MStart() override;

 private:
  std::vector<std::string> availableScenes_;
  Engine::Ref<LevelTouchable> levelTouchable_;
  int lastWatchedIndex_ = 0;
};
