#pragma once
// The den being shown, least form: whether it is the local player's own, who owns it, and the
// eco power left: the "power" of every generator placed less that of every consumer switched on,
// and the shown den's room record (none when unknown). The manager object exists while a den level
// carries it; the class-wide members work without it. A den status effect handed over by the den
// event manager becomes the current one (none clears it) and its message is sent on as
// "OnDenStatusEffectProcessed".
//
// CustomizeDen switches decorating mode: it posts "OnDenCustomize" ("isOn"), clears the touch
// selection and sets touch mode "34321" with the den-decorating camera (off: "34322" and the
// camera on the local player); turning it off sends the pending den changes. Without a touch
// manager it logs "TouchManager.instance" and changes nothing else; without a player camera
// "SetCameraMode"; turning off without a den item manager "DenItemManager.instance".
#include <cstdint>
#include <memory>

#include "core/SingletonManagerBase.h"

class DenRoomItemInfo;
class DenStatusEffectMessage;
class StatusEffectDef;
class UserInfo;

class DenManager : public SingletonManagerBase<DenManager> {
  KVRT_TYPE(DenManager, SingletonManagerBase<DenManager>, "DenManager")

 public:
  DenManager() = default;
  DenManager(const DenManager& other) = default;

  static bool MyDen() { return myDen_; }
  static std::shared_ptr<UserInfo> Owner() { return owner_; }
  static int32_t GetEcoPowerRemaining();
  // Set while a den room change asked of the server is pending.
  inline static bool IsChangingDen = false;
  inline static std::shared_ptr<DenRoomItemInfo> denInfo;
  // The room record of the den last shown, kept across levels.
  inline static std::shared_ptr<DenRoomItemInfo> CachedDenInfo;
  void OnDenStatusEffect(DenStatusEffectMessage& message);
  bool isCustomizing = false;
  // A den manager exists and decorating mode is on.
  static bool IsCustomizing() { return instance() && instance()->isCustomizing; }
  void CustomizeDen(bool on);
  std::shared_ptr<StatusEffectDef> currentStatusEffectDef;
  static void SetShownDen(bool myDen, std::shared_ptr<UserInfo> owner) {
    myDen_ = myDen;
    owner_ = std::move(owner);
  }

 private:
  inline static bool myDen_ = false;
  inline static std::shared_ptr<UserInfo> owner_;
};
