/*
 * Registers the window as a bundle component whose member table adds no fields to those of its
 * `KVRTWindow` base.
 */
#include "ui/journey/UI_Window_MissionCollectionDetails.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable UI_Window_MissionCollectionDetails::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Window_MissionCollectionDetails>("UI_Window_MissionCollectionDetails").Base<KVRTWindow>().Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_MissionCollectionDetails);
