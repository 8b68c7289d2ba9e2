/*
 * Switches the button's object on from the trigger callback and off from DisableGate; leaving the
 * trigger hides nothing here, so some caller has to run DisableGate.
 */
#include "world/interactive/InteractiveGate.h"

#include "actors/Avatar_Local.h"
#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "world/interactive/UI_ButtonLoadInteractive.h"

Engine::MemberTable InteractiveGate::MakeMemberTable() {
  return Engine::MemberTableBuilder<InteractiveGate>("InteractiveGate").Field("button", &InteractiveGate::button).Build();
}
KVRT_BUNDLE_COMPONENT(InteractiveGate);

void InteractiveGate::DisableGate() {
  if (!button) return;
  button->gameObject()->SetActive(false);
  Dbg::Log("#Gate# " + gameObject()->name() + " hides " + button->gameObject()->name());
}

void InteractiveGate::OnTriggerEnter(Engine::Collider* other) {
  Avatar_Local* local = Avatar_Local::instance();
  // Comparing the game objects keeps out everything but the avatar played here, and a null avatar,
  // collider or button ends the test before it is dereferenced.
  if (!local || !other || other->gameObject() != local->gameObject() || !button) return;
  button->gameObject()->SetActive(true);
}
