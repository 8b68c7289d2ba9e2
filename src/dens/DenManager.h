#pragma once
// The den being shown, least form: whether it is the local player's own, who owns it, and the
// eco power left: the "power" of every generator placed less that of every consumer switched on,
// and the shown den's room record (none when unknown).
#include <cstdint>
#include <memory>

class DenRoomItemInfo;
class UserInfo;

class DenManager {
 public:
  static bool MyDen() { return myDen_; }
  static std::shared_ptr<UserInfo> Owner() { return owner_; }
  static int32_t GetEcoPowerRemaining();
  // Set while a den room change asked of the server is pending.
  inline static bool IsChangingDen = false;
  inline static std::shared_ptr<DenRoomItemInfo> denInfo;
  static void SetShownDen(bool myDen, std::shared_ptr<UserInfo> owner) {
    myDen_ = myDen;
    owner_ = std::move(owner);
  }

 private:
  inline static bool myDen_ = false;
  inline static std::shared_ptr<UserInfo> owner_;
};
