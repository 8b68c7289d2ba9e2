/*
 * Switches the parts of one spire on or off and moves the full one. The switches go one way: no
 * method brings the full spire or the eye back or stops an effect.
 */
#include "world/events/GLOAM2025_Spire.h"

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"

Engine::MemberTable GLOAM2025_Spire::MakeMemberTable() {
  using T = GLOAM2025_Spire;
  return Engine::MemberTableBuilder<T>("GLOAM2025_Spire")
      .Field("id", &T::id)
      .Field("fullSpire", &T::fullSpire)
      .Field("damagedSpire", &T::damagedSpire)
      .Field("brokenSpire", &T::brokenSpire)
      .Field("eye", &T::eye)
      .Field("finalSpireRisingEffect", &T::finalSpireRisingEffect)
      .Field("underAttackEffect", &T::underAttackEffect)
      .Build();
}
KVRT_BUNDLE_COMPONENT(GLOAM2025_Spire);

namespace {
void SwitchSpirePart(const Engine::Ref<Engine::GameObject>& part, bool on) {
  // A part left unassigned is skipped, so a spire without an eye or rising effect can take the
  // same calls.
  if (Engine::GameObject* o = part.get()) o->SetActive(on);
}
}  // namespace

void GLOAM2025_Spire::SetBroken() {
  SwitchSpirePart(fullSpire, false);
  SwitchSpirePart(brokenSpire, true);
}

void GLOAM2025_Spire::SetDamaged() {
  SwitchSpirePart(fullSpire, false);
  SwitchSpirePart(damagedSpire, true);
}

void GLOAM2025_Spire::EnableUnderAttackParticle() { SwitchSpirePart(underAttackEffect, true); }

void GLOAM2025_Spire::AdjustTowerHeight(float y) {
  Engine::GameObject* full = fullSpire.get();
  if (!full) return;
  // Only the local y is replaced, by an absolute value: repeated calls do not add up, and x and z
  // stay.
  Engine::Vector3 p = full->transform()->localPosition();
  p.y = y;
  full->transform()->SetLocalPosition(p);
}

void GLOAM2025_Spire::DisableEye() { SwitchSpirePart(eye, false); }

void GLOAM2025_Spire::EnableRisingParticle() { SwitchSpirePart(finalSpireRisingEffect, true); }
