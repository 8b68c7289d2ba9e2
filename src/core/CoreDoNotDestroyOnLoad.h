#pragma once
#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"

// Keeps its object across scene loads (when it is a root object) and, while `resetsWithCore` is
// set, puts it in the main core's reset-with-core list: a reset destroys it. Bundled scenes
// place it (the main UI scene keeps its overlay canvas this way).
class CoreDoNotDestroyOnLoad : public SceneBehaviour {
  KVRT_TYPE(CoreDoNotDestroyOnLoad, SceneBehaviour, "CoreDoNotDestroyOnLoad")
  KVRT_MEMBERS(CoreDoNotDestroyOnLoad)

 public:
  CoreDoNotDestroyOnLoad();
  CoreDoNotDestroyOnLoad(const CoreDoNotDestroyOnLoad& other);

  bool resetsWithCore = true;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
