/*
 * Prepares a scene object's action code and answers its success. Waking gathers the particle
 * systems, and enabling switches their emission off and reads the action defs; both skip their
 * gathering when the code is already available. Success is the reverse case and does nothing
 * unless the code is available.
 */
#include "ui/hud/UI_ActionCode.h"

#include "core/logging/Dbg.h"
#include "data/charts/AvatarActionChartData.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/ListChartData.h"
#include "data/defs/AvatarDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/stores/UI_Popup_StoreItem.h"
#include "util/CoreParticleSystemExtensions.h"

Engine::MemberTable UI_ActionCode::MakeMemberTable() {
  using C = UI_ActionCode;
  // Lists the same four fields that the copy constructor carries over; the flags, action list and
  // particle systems are runtime state and stay out.
  return Engine::MemberTableBuilder<C>("UI_ActionCode")
      .Field("type", &C::type)
      .Field("actionCode", &C::actionCode)
      .Field("_distance", &C::_distance)
      .Field("groupParticles", &C::groupParticles)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_ActionCode);

void UI_ActionCode::MAwake() {
  ManagedBehaviour::MAwake();
  if (_isAvailable || !groupParticles) return;
  // Inactive children are included, so effects that start hidden can be switched too.
  for (Engine::ParticleSystem* system : groupParticles->GetComponentsInChildren<Engine::ParticleSystem>(true))
    _particleSystems.emplace_back(system);
}

void UI_ActionCode::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  SetEmission(false);
  if (_isAvailable) return;
  const auto entries = ListChartData::GetListWithDefID(actionCode);
  // A missing list or chart leaves the action list as it was.
  if (!entries || !AvatarActionChartData::HasInstance()) return;
  for (const std::string& id : *entries) _actionList.push_back(AvatarActionChartData::GetDefWithDefID(id, false));
}

void UI_ActionCode::SetEmission(bool on) {
  // With no systems gathered the flag keeps its value, so it never reports emission that nothing
  // produces.
  if (_particleSystems.empty()) return;
  for (const auto& system : _particleSystems)
    if (system) CoreParticleSystemExtensions::SetEmissionEnabled(system.get(), on);
  _fxEmitting = on;
}

void UI_ActionCode::OnCodeSuccess() {
  if (!_isAvailable) return;
  // Only this type opens a popup, while the log below is written for every type.
  if (type == ActionCodeType::LIONAVATAR)
    KVRTWindowManager::StartBundledWindow<UI_Popup_StoreItem>("UI_Popup_StoreItem", [](UI_Popup_StoreItem* popup) {
      if (!popup) return;
      popup->SetStoreItemInfo(kLionStore, AvatarChartData::GetDefWithDefID(kLionAvatar, false), true);
      popup->SpawnUIItem();
    });
  Dbg::LogError("ACTION CODE SUCCESSFUL");
}
