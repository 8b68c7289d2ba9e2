#pragma once
// The last manager of the splash core. Its init routine decides whether the game may start:
// it shows the progress screen, refuses unsupported devices, checks the connection (unless
// offline chart mode is allowed), compares the application version with the store version of
// global "17379" ("PreviousStoreVersion" keeps the last one seen online), refuses while global
// "19650" announces an update, frees bundle-cache space (globals "38576", "17398"), then
// de-initialises the splash managers and loads the post-splash scene ("TarDownloader").
// Every refusal hands a splash error and an error code to the reset dialog and ends the routine.
#include <optional>
#include <string>
#include <vector>

#include "core/CoreManagerBase.h"

namespace Engine {
class GameObject;
}

class CoreSplashManager : public CoreManagerBase<CoreSplashManager> {
  KVRT_TYPE(CoreSplashManager, CoreManagerBase<CoreSplashManager>, "CoreSplashManager")

 public:
  CoreSplashManager() = default;
  CoreSplashManager(const CoreSplashManager& other) : CoreManagerBase(other) {}

  bool HasInitRoutine() override { return true; }
  Engine::Routine InitRoutine() override;
  void MOnDestroy() override;

  static bool IsSupported();
  // Global "17379"; none when the entry is missing.
  static std::optional<std::string> CurrentStoreVersion();
  // The stored setting "PreviousStoreVersion"; none when it was never stored.
  static std::optional<std::string> PreviousStoreVersion();
  static void SetPreviousStoreVersion(const std::string& version);

  // Objects destroyed when the splash is left (nothing registers any normally).
  static void RegisterDoNotDestroyOnLoadObject(Engine::GameObject* object);
  static void UnregisterDoNotDestroyOnLoadObject(Engine::GameObject* object);
  Engine::Routine DestroySceneObjects();

  static void ResetStatics();

  std::string currentVersion;
  bool internetConnected = false;

 private:
  // The version and update checks; false when the start is refused (the reset is under way).
  bool VersionAllowsStart();
  inline static std::vector<Engine::Ref<Engine::GameObject>> _doNotDestroyOnLoadList;
};
