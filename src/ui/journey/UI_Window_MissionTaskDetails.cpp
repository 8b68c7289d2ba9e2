#include "ui/journey/UI_Window_MissionTaskDetails.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
// The task row's full type, which the header's inline set-up keeps a reference to.
#include "ui/journey/UI_Window_MissionDetails.h"

Engine::MemberTable UI_Window_MissionTaskDetails::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Window_MissionTaskDetails>("UI_Window_MissionTaskDetails").Base<KVRTWindow>().Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_MissionTaskDetails);
