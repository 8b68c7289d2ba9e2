/*
 * Awake gives a routine to the shared runner, and that routine calls ApplyPlatform once the device
 * questions can be answered. Without a runner nothing is switched, and the objects keep the state
 * they had.
 */
#include "minigames/framework/ToggleForPlatform.h"

#include "core/GlobalSettingsManager.h"
#include "core/routines/GCR.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Routine.h"
#include "core/CorePlatformUtils.h"

namespace MiniGames {

namespace {

void SetAllActive(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool active) {
  for (const Engine::Ref<Engine::GameObject>& object : objects)
    if (Engine::GameObject* go = object.get()) go->SetActive(active);
}

// The reference is held by value because the routine can outlive the call that made it.
Engine::Routine TogglePlatformRoutine(Engine::Ref<ToggleForPlatform> toggle) {
  if (CorePlatformUtils::IsEditor())
    while (!GlobalSettingsManager::instance()) co_yield nullptr;
  // The component may have been destroyed during the wait, so it is looked up again before use.
  if (const ToggleForPlatform* live = toggle.get()) live->ApplyPlatform();
}

}  // namespace

Engine::MemberTable ToggleForPlatform::MakeMemberTable() {
  return Engine::MemberTableBuilder<ToggleForPlatform>("MiniGames.ToggleForPlatform")
      .Field("_mobileObjects", &ToggleForPlatform::_mobileObjects)
      .Field("_standaloneObjects", &ToggleForPlatform::_standaloneObjects)
      .Field("_consoleObjects", &ToggleForPlatform::_consoleObjects)
      .Field("_webPlayerObjects", &ToggleForPlatform::_webPlayerObjects)
      .Build();
}
KVRT_BUNDLE_COMPONENT(ToggleForPlatform);

void ToggleForPlatform::Awake() {
  if (GCR* runner = GCR::instance())
    runner->StartCoroutine(TogglePlatformRoutine(Engine::Ref<ToggleForPlatform>(this)));
}

void ToggleForPlatform::ApplyPlatform() const {
  // The lists are applied in this order, so an object in two of them ends with the later answer:
  // on a mobile device, one in both the mobile and console lists ends inactive.
  SetAllActive(_mobileObjects, CorePlatformUtils::IsMobile());
  SetAllActive(_standaloneObjects, CorePlatformUtils::IsStandalone());
  SetAllActive(_consoleObjects, CorePlatformUtils::IsConsole());
  SetAllActive(_webPlayerObjects, CorePlatformUtils::IsWebPlayer());
}

}  // namespace MiniGames
