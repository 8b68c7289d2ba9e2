// The member tables of the interactive kinds without behaviour of their own.
#include "engine/Animator.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "world/interactive/InteractiveCharacter.h"
#include "world/interactive/InteractiveKlinker.h"

Engine::MemberTable InteractiveCharacter::MakeMemberTable() {
  return Engine::MemberTableBuilder<InteractiveCharacter>("InteractiveCharacter")
      .Field("anim", &InteractiveCharacter::anim)
      .Build();
}
KVRT_BUNDLE_COMPONENT(InteractiveCharacter);

Engine::MemberTable InteractiveKlinker::MakeMemberTable() {
  return Engine::MemberTableBuilder<InteractiveKlinker>("InteractiveKlinker").Build();
}
KVRT_BUNDLE_COMPONENT(InteractiveKlinker);

void InteractiveKlinker::OnTriggerEnter(Engine::Collider* other) {
  // A peg entering is noticed only.
  [[maybe_unused]] const bool peg = other && other->gameObject()->name().find("peg") != std::string::npos;
}
