/*
 * Registers the tutorial object as a bundle component whose type field can be set by name.
 */
#include "ui/account/UI_TutorialObject.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable UI_TutorialObject::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_TutorialObject>("UI_TutorialObject").Field("type", &UI_TutorialObject::type).Build();
}
KVRT_BUNDLE_COMPONENT(UI_TutorialObject);
