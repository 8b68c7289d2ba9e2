/*
 * Registers a decorative motion component for bundles and drives its motion each frame. Start
 * records the base height that Update bobs from.
 */
#include "world/events/BounceAndSpin.h"

#include <cmath>

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"

Engine::MemberTable BounceAndSpin::MakeMemberTable() {
  return Engine::MemberTableBuilder<BounceAndSpin>("BounceAndSpin")
      .Field("spinSpeed", &BounceAndSpin::spinSpeed)
      .Field("bobSpeed", &BounceAndSpin::bobSpeed)
      .Field("bobHeight", &BounceAndSpin::bobHeight)
      .Build();
}
KVRT_BUNDLE_COMPONENT(BounceAndSpin);

void BounceAndSpin::Start() { startPos = transform()->position(); }

void BounceAndSpin::Update() {
  Engine::Transform* t = transform();
  t->Rotate(spinSpeed * Engine::Time::deltaTime());
  Engine::Vector3 p = t->position();
  // Height comes from the clock and not from the last frame, so errors do not build up. With the
  // defaults it peaks 0.5 above the start and touches it about every 3.14 seconds.
  p.y = startPos.y + bobHeight * std::fabs(std::sin(Engine::Time::time() * bobSpeed));
  t->SetPosition(p);
}
