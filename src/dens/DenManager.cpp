#include "dens/DenManager.h"

#include "core/logging/Dbg.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/DenChartData.h"
#include "data/defs/DenDefs.h"
#include "data/defs/LevelDef.h"
#include "dens/DenItemManager.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "model/DenAccessoryInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "core/messaging/EventID.h"
#include "net/replies/den/DenReplyMessages.h"
#include "net/requests/MyShopExplorerXtHandler.h"
#include "ui/framework/IHud.h"
// Decorating mode switches the touch mode of the input layer above.
#include "world/ITouchManager.h"
#include "world/PlayerCamera.h"
#include "world/RoomManager.h"

Engine::MemberTable DenManager::MakeMemberTable() {
  return Engine::MemberTableBuilder<DenManager>("DenManager")
      .Field("isUpgradeable", &DenManager::isUpgradeable)
      .Field("DenWalls", &DenManager::DenWalls)
      .Field("DenFloors", &DenManager::DenFloors)
      .Field("unmoderatedTexture", &DenManager::unmoderatedTexture)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DenManager);

bool DenManager::MyDen() {
  if (shown_) return shown_->myDen;
  const RoomManager* rooms = RoomManager::instance();
  if (!rooms || !rooms->IsDen()) return false;
  return NetworkManager::IsFakeServerMode() || RoomManager::CurrentDenUserName == UserInfo::Me::UserName();
}

std::shared_ptr<UserInfo> DenManager::Owner() {
  if (shown_) return shown_->owner;
  const std::string& name = RoomManager::CurrentDenUserName;
  if (auto known = UserInfo::GetByUserName(name)) return known;
  return UserInfo::Create(name, UserNameStatus::Unknown, -1);
}

std::shared_ptr<DenDef> DenManager::denDef() {
  if (denDef_) return denDef_;
  const RoomManager* rooms = RoomManager::instance();
  const LevelDef* level = rooms ? rooms->CurrentLevelDef() : nullptr;
  if (!level || (level->levelType != ELevelType::DEN && level->levelType != ELevelType::HIDEOUT)) return nullptr;
  if (DenChartData* chart = DenChartData::instance())
    for (const auto& def : chart->defList())
      if (def && def->levelRef == level->defID) return denDef_ = def;
  return nullptr;
}

void DenManager::MStart() {
  SingletonManagerBase::MStart();
  ListenForLevels(true);
}

void DenManager::Deinit() {
  SingletonManagerBase::Deinit();
  ListenForLevels(false);
}

void DenManager::MOnDestroy() {
  SingletonManagerBase::MOnDestroy();
  ListenForLevels(false);
}

void DenManager::ListenForLevels(bool on) {
  if (on == listening_) return;
  listening_ = on;
  CoreMessageManager::SetListener(on, CoreEventID::LevelLoaded, this, &DenManager::OnLevelLoaded);
}

void DenManager::OnLevelLoaded(IMessage& /*message*/) {
  if (MyDen()) {
    IHud::ClearDenVisitors();
    CoreMessageManager::SendMessageOld(EventID::OnInventoryMenuOpened, {{"message", std::string("visitor")}});
    MyShopExplorerXtHandler::GetItemStatus();
  }
  denDef_ = nullptr;
  IsChangingDen = false;
}

int32_t DenManager::GetEcoPowerRemaining() {
  int32_t power = 0;
  for (const auto& item : DenItemManager::denItems()) {
    const auto* def = item ? dynamic_cast<const DenAccessoryDef*>(item->denAccDef.get()) : nullptr;
    if (!def) continue;
    if (def->behaviorType == DenAccessoryDef::BehaviorType::Eco_Generator) power += def->EcoPower();
    const auto* consumer = dynamic_cast<const EcoConsumerItemInfo*>(item->denAccessoryInfo.get());
    if (def->behaviorType == DenAccessoryDef::BehaviorType::Eco_Consumer && consumer && consumer->IsOn)
      power -= def->EcoPower();
  }
  return power;
}

namespace {

// Count (false) or power (true) of the placed generators of a def, with the "62772" items counted
// under "62237".
int32_t EcoGeneratorFigure(const std::string& defId, bool power) {
  if (!DenManager::MyDen()) return -1;
  int32_t total = 0;
  for (const auto& item : DenItemManager::denItems()) {
    const auto* def = item ? dynamic_cast<const DenAccessoryDef*>(item->denAccDef.get()) : nullptr;
    if (!def) continue;
    if (def->behaviorType == DenAccessoryDef::BehaviorType::Eco_Generator && def->defID == defId)
      total += power ? def->EcoPower() : 1;
    if (defId == "62237" && def->defID == "62772") {
      const auto listed = DenAccessoryChartData::GetDefWithDefID("62772", false);
      total += power ? (listed ? listed->EcoPower() : 0) : 1;
    }
  }
  return total;
}

}  // namespace

int32_t DenManager::GetEcoGeneratorCount(const std::string& denAccessoryDefID) {
  return EcoGeneratorFigure(denAccessoryDefID, false);
}

int32_t DenManager::GetEcoGeneratorOutput(const std::string& denAccessoryDefID) {
  return EcoGeneratorFigure(denAccessoryDefID, true);
}

void DenManager::OnDenStatusEffect(DenStatusEffectMessage& message) {
  currentStatusEffectDef = message.StatusEffectDef;
  CoreMessageManager::SendMessage(EventID::OnDenStatusEffectProcessed, message);
}

void DenManager::CustomizeDen(bool on) {
  isCustomizing = on;
  CoreMessageManager::SendMessageOld(EventID::OnDenCustomize, {{"isOn", on}});
  ITouchManager* touch = ITouchManager::instance();
  if (!touch) {
    Dbg::LogError("TouchManager.instance");
    return;
  }
  touch->SelectTouchable(nullptr);
  touch->SetCurrentTouchableMode(on ? "34321" : "34322");
  if (PlayerCamera* camera = PlayerCamera::instance())
    camera->SetMode(on ? PlayerCameraMode::DenCustomize : PlayerCameraMode::TargetLocalPlayer);
  else
    Dbg::LogError("SetCameraMode");
  if (on) return;
  if (!DenItemManager::instance()) {
    Dbg::LogError("DenItemManager.instance");
    return;
  }
  DenItemManager::SendDenStateChange();
}
