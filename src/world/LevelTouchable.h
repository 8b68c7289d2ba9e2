#pragma once
// The touch prompt of a level object, least form: `SetupTouchable` keeps the prompt's offset,
// rotation (the offset added to its own `iconOffset`), scale, image def (its own `_imageDefID`
// when set, else the given one, else "33924")
// and notification check; a tap on a `Touchable` of the same object stands in for a tap on the
// prompt icon and runs the touched callbacks, in the order added. No icon is drawn, nothing
// scales in or out with the local avatar's range and the notification mark is only the check.
#include <functional>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"

class LevelTouchable : public ManagedBehaviour {
  KVRT_TYPE(LevelTouchable, ManagedBehaviour, "LevelTouchable")
  KVRT_MEMBERS(LevelTouchable)

 public:
  static constexpr const char* kDefaultImageDefID = "33924";

  LevelTouchable() = default;
  LevelTouchable(const LevelTouchable& other)
      : ManagedBehaviour(other), _imageDefID(other._imageDefID), iconOffset(other.iconOffset) {}

  std::string _imageDefID;     // the prompt's own image def, scene-set
  Engine::Vector3 iconOffset;  // the prompt's own offset from the object, scene-set

  void SetupTouchable(Engine::Vector3 offset, Engine::Quaternion rotation, float scale, const std::string& inImageDefID,
                      std::function<bool()> notificationCheck);
  void AddTouchedListener(std::function<void()> listener) { touched_.push_back(std::move(listener)); }
  void OnTouched();

  bool isSetUp() const { return setUp_; }
  Engine::Vector3 offset() const { return offset_; }
  float scale() const { return scale_; }
  const std::string& shownImageDefID() const { return shownImage_; }
  bool hasNotificationCheck() const { return static_cast<bool>(notificationCheck_); }
  bool HasNotification() const { return notificationCheck_ && notificationCheck_(); }

  void MStart() override;

 private:
  std::vector<std::function<void()>> touched_;
  std::function<bool()> notificationCheck_;
  Engine::Vector3 offset_;
  Engine::Quaternion rotation_;
  float scale_ = 1;
  std::string shownImage_;
  bool setUp_ = false;
};
