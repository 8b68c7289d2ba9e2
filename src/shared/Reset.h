#pragma once
// The game's reset: adding a `Reset` to a new scene object tears the running game down and
// starts it again from "Splash" without quitting. One reset at a time: a second reset object
// made while one lives (or while the main core is resetting) destroys itself.
//
// `CoreReset` is the core layer's base (its routine quits the application); `Reset` holds the
// game's sequence of 24 steps with frame waits between them (`Delay` is three frames), which
// let destroyed objects go before the next step. The delete list spares objects named with
// "(DO NOT DELETE)" or "Chart", chart objects, objects with hide flags and the reset object.
#include <functional>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {
class Material;
struct TypeInfo;
}  // namespace Engine

// Marks a class-level method to be called by HandleCoreResetTargets (once per marker):
//   .StaticMethod("ClearCaches", &Cache::ClearCaches, {std::make_shared<CoreResetTarget>()})
struct CoreResetTarget : Engine::Attribute {};

class CoreReset : public SceneBehaviour {
  KVRT_TYPE(CoreReset, SceneBehaviour, "CoreReset")

 public:
  // The live reset object, or nullptr (a destroyed one counts as none).
  static CoreReset* instance() { return _instance.get(); }

  // The name given to the reset object.
  virtual std::string _name() const { return "Reset Unimplemented"; }

  // Destroys the deletable objects among `objects`, last to first; `seconds` gets the real time
  // spent, `count` the length of the delete list (0 and 0 for an empty list).
  static void Delete(const std::vector<Engine::Object*>& objects, float& seconds, int& count);
  // The objects that may be destroyed, without repeats, after the main textures of the materials
  // met on the way are released.
  static std::vector<Engine::Object*> GetDeleteList(const std::vector<Engine::Object*>& objects);
  template <class T>
  static std::vector<T*> GetDeleteList(const std::vector<Engine::Object*>& objects) {
    std::vector<T*> typed;
    for (Engine::Object* o : GetDeleteList(objects)) typed.push_back(static_cast<T*>(o));
    return typed;
  }
  // Destroys the material's main texture and clears it.
  static void DeleteMaterial(Engine::Material* material);
  static void UnloadAsset(Engine::Object* asset);
  // Deletes every live object of `kind` (nullptr: a kind this platform lacks, none found), then
  // waits for `Delay`.
  static Engine::Routine DeleteResources(const Engine::TypeInfo* kind);
  template <class T>
  static Engine::Routine DeleteResources() {
    return DeleteResources(&T::StaticType());
  }
  // Waits three frames.
  static Engine::Routine Delay();
  // The 19 kinds the reset deletes, in order; none for a kind this platform has no objects of.
  static std::vector<const Engine::TypeInfo*> ResetKinds();
  // Calls, without arguments, every class-level method of the program's own types that carries
  // a CoreResetTarget marker, once per marker; answers the calls made. No step of the reset
  // calls it.
  static int HandleCoreResetTargets();

  // Clears the class-level state (tests).
  static void ResetStatics() { _instance = nullptr; }

 protected:
  void Awake() override;
  virtual Engine::Routine ResetRoutine();

 private:
  inline static Engine::Ref<CoreReset> _instance;
};

class Reset : public CoreReset {
  KVRT_TYPE(Reset, CoreReset, "Reset")

 public:
  std::string _name() const override { return "Reset-TarrowindBrightmoss"; }
  // Loads "Loading" as the only scene, waits until it is in, clears assets, then calls back true.
  static Engine::Routine LoadLoadingScene(std::function<void(bool)> callback);

 protected:
  Engine::Routine ResetRoutine() override;
};
