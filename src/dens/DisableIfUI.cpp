/*
 * Registers both object lists as authored fields and swaps them once at Start, judging by this
 * object's own layer; an object in both lists ends inactive because disabling comes last.
 */
#include "dens/DisableIfUI.h"

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Physics.h"

Engine::MemberTable DisableIfUI::MakeMemberTable() {
  return Engine::MemberTableBuilder<DisableIfUI>("DisableIfUI")
      .Field("disableList", &DisableIfUI::disableList)
      .Field("enableList", &DisableIfUI::enableList)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DisableIfUI);

void DisableIfUI::Start() {
  const int ui = Engine::LayerMask::NameToLayer("UI");
  // A negative index means no layer has that name.
  if (ui < 0 || gameObject()->layer() != ui) return;
  for (const auto& object : enableList)
    if (object) object->SetActive(true);
  for (const auto& object : disableList)
    if (object) object->SetActive(false);
}
