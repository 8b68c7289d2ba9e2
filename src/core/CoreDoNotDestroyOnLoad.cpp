/*
 * Ties an object's survival to scene loads and core resets by registering it on Awake and taking
 * it off the list on destruction.
 */
#include "core/CoreDoNotDestroyOnLoad.h"

#include "core/Core.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Scene.h"

Engine::MemberTable CoreDoNotDestroyOnLoad::MakeMemberTable() {
  return Engine::MemberTableBuilder<CoreDoNotDestroyOnLoad>("CoreDoNotDestroyOnLoad")
      .Field("resetsWithCore", &CoreDoNotDestroyOnLoad::resetsWithCore)
      .Build();
}
KVRT_BUNDLE_COMPONENT(CoreDoNotDestroyOnLoad);

CoreDoNotDestroyOnLoad::CoreDoNotDestroyOnLoad() { SetFrameEvents(0); }

CoreDoNotDestroyOnLoad::CoreDoNotDestroyOnLoad(const CoreDoNotDestroyOnLoad& other)
    : SceneBehaviour(other), resetsWithCore(other.resetsWithCore) {
  SetFrameEvents(0);
}

void CoreDoNotDestroyOnLoad::Awake() {
  SceneBehaviour::Awake();
  // A child object is left alone here, as it lives and dies with its root.
  if (!gameObject()->parentObject()) Engine::SceneManager::DontDestroyOnLoad(gameObject());
  if (resetsWithCore) Core::RegisterDoNotDestroyOnLoadObject(gameObject());
}

void CoreDoNotDestroyOnLoad::OnDestroy() {
  SceneBehaviour::OnDestroy();
  if (!resetsWithCore) return;
  // Unregistered first, so the list keeps no entry for a dying object.
  Core::UnregisterDoNotDestroyOnLoadObject(gameObject());
  // Destroying just this component takes the whole object with it.
  Engine::Object::Destroy(gameObject());
}
