#pragma once
// The in-world game screen, least form: its instance while a world game runs (set by whoever
// runs one) and its close buttons of the actions and emotes windows.
#include "engine/Object.h"

namespace Engine {
class GameObject;
}

namespace MiniGames {

class WorldGameUIManager {
 public:
  static WorldGameUIManager* instance() { return instance_; }
  static void SetInstance(WorldGameUIManager* screen) { instance_ = screen; }

  Engine::Ref<Engine::GameObject> Group_ActionsClose;
  Engine::Ref<Engine::GameObject> Group_EmotesClose;

 private:
  inline static WorldGameUIManager* instance_ = nullptr;
};

}  // namespace MiniGames
