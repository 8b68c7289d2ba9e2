/*
 * Registers the loading window as a bundle component, with a member table built on UI_Window's.
 */
#include "ui/framework/UI_Window_Loading.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable UI_Window_Loading::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Window_Loading>("UI_Window_Loading").Base<UI_Window>().Build();
}

KVRT_BUNDLE_COMPONENT(UI_Window_Loading);
