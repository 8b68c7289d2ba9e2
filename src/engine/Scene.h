#pragma once
// Scenes and their loads. Threads: main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Delegate.h"

namespace Engine {

class GameObject;
class Object;

// A loaded scene: a named set of root objects. Two scenes are internal: the scene of objects that
// survive scene loads ("DontDestroyOnLoad") and the store of templates, which is never live.
class Scene {
 public:
  Scene(std::string name, int handle, bool live) : name_(std::move(name)), handle_(handle), live_(live) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  // Objects of a live scene receive engine events; templates do not.
  bool live() const { return live_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const { return static_cast<int>(Roots().size()); }

 private:
  friend class GameObject;
  friend class Transform;
  friend class Runtime;
  friend class SceneManager;
  friend class SceneRegistry;
  std::string name_;
  int handle_;
  bool live_;
  bool loaded_ = false;

  using RootList = std::vector<std::unique_ptr<GameObject>>;
  // The root list as every reader sees it: slots emptied by a destroy pass are closed up first,
  // keeping the order. A caller that moves or removes entries invalidates the slot table.
  const RootList& Roots() const;
  RootList& MutableRoots();
  void AddRoot(std::unique_ptr<GameObject> root) { roots_.push_back(std::move(root)); }
  // Takes `go` out of the root list; null when it is not a root here. With `leaveGap` (a destroy
  // pass) its slot stays empty until the list is next read, so a pass that destroys many roots
  // closes them up once instead of searching and erasing per root.
  std::unique_ptr<GameObject> TakeRoot(const GameObject* go, bool leaveGap);
  size_t FindRootSlot(const GameObject* go);

  mutable RootList roots_;
  mutable size_t gaps_ = 0;
  // Slot of each root by address (sorted), built after a few searches within a pass; positions
  // hold while only gaps are made and roots appended (an appended root is searched for).
  mutable std::vector<std::pair<const GameObject*, size_t>> slots_;
  mutable bool slotsValid_ = false;
  size_t searches_ = 0;
};

enum class LoadSceneMode { Single, Additive };

// Scenes are made by registered builders. A load is applied at the scene-load point of the next
// frame: a single load destroys every object that is not marked to survive scene loads, then builds
// the new scene, then wakes its objects.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  static void RegisterScene(std::string name, Builder builder);
  static bool HasScene(std::string_view name);
  // Forgets a registered builder; loaded scenes it made stay. False when none was registered.
  static bool UnregisterScene(std::string_view name);
  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperationPtr LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperationPtr UnloadSceneAsync(std::string_view name);

  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(std::string_view name);
  static int sceneCount();
  static Scene* GetSceneAt(int index);

  // Moves a root object (or the root of the given object) into the scene that survives loads.
  static void DontDestroyOnLoad(Object* object);
  // The scene of objects that survive loads (not counted among the loaded scenes).
  static Scene& DontDestroyOnLoadScene();

  // Every root object of the loaded scenes and of the surviving scene, in scene order.
  static std::vector<GameObject*> AllRootObjects();

  static Delegate<void(Scene&, LoadSceneMode)>& sceneLoaded();
  static Delegate<void(Scene&)>& sceneUnloaded();
};

}  // namespace Engine
