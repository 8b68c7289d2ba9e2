/*
 * Describes UI_Window_ProtectiveChat to the engine, with a member table that adds nothing to its
 * KVRTWindow base.
 */
#include "social/UI_Window_ProtectiveChat.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable UI_Window_ProtectiveChat::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Window_ProtectiveChat>("UI_Window_ProtectiveChat").Base<KVRTWindow>().Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_ProtectiveChat);
