#pragma once
// Internal: the scenes of one runtime and the pending loads.
// Threads: main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"

namespace Engine {

class SceneRegistry {
 public:
  SceneRegistry();
  ~SceneRegistry();

  Scene& dontDestroyOnLoad() { return *keep_; }
  Scene& templates() { return *templates_; }
  Scene* active() const { return active_; }
  void SetActive(Scene* s) { active_ = s; }
  std::vector<std::unique_ptr<Scene>>& loaded() { return loaded_; }

  // Applies the loads requested since the last call.
  void ApplyPending();
  // Destroys every object of every scene (runtime shutdown).
  void DestroyAll();

  // While one lives, destroyed roots leave gaps in their scene's list, closed up at its next read.
  class DestroyPass {
   public:
    explicit DestroyPass(SceneRegistry& registry) : registry_(registry) { ++registry_.destroyPasses_; }
    ~DestroyPass() { --registry_.destroyPasses_; }
    DestroyPass(const DestroyPass&) = delete;
    DestroyPass& operator=(const DestroyPass&) = delete;

   private:
    SceneRegistry& registry_;
  };
  bool inDestroyPass() const { return destroyPasses_ > 0; }

  struct Pending {
    std::string name;
    LoadSceneMode mode;
    bool unload;
    AsyncOperationPtr op;
  };
  std::map<std::string, SceneManager::Builder, std::less<>> builders;
  std::vector<Pending> pending;
  Delegate<void(Scene&, LoadSceneMode)> sceneLoaded;
  Delegate<void(Scene&)> sceneUnloaded;

 private:
  void Load(const Pending& p);
  void Unload(Scene* scene);
  std::unique_ptr<Scene> keep_;
  std::unique_ptr<Scene> templates_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  Scene* active_ = nullptr;
  int nextHandle_ = 1;
  bool startupHooksRun_ = false;
  int destroyPasses_ = 0;
};

}  // namespace Engine
