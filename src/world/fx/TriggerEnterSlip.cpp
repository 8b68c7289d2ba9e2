#include "world/fx/TriggerEnterSlip.h"

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "util/GetLayer.h"

Engine::MemberTable TriggerEnterSlip::MakeMemberTable() {
  return Engine::MemberTableBuilder<TriggerEnterSlip>("TriggerEnterSlip")
      .Field("slipEffect", &TriggerEnterSlip::slipEffect)
      .Build();
}
KVRT_BUNDLE_COMPONENT(TriggerEnterSlip);

void TriggerEnterSlip::FixLayer() {
  ++fixLayerCalls;
  gameObject()->SetLayer(GetLayer::PlayerInteract());
  if (Engine::GameObject* effect = slipEffect.get()) effect->SetLayer(GetLayer::TouchCollision());
}
