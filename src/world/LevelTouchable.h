#pragma once
// The touch prompt of a level object, least form: `SetupTouchable` records what it was given and
// the icon it would show (the component's own image def when set, else the given one, else
// "33924"); `OnTouched` runs the touched callbacks bound to it. No icon is made, the interaction
// range is not watched and no touch reaches it by itself.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"

class LevelTouchable : public ManagedBehaviour {
  KVRT_TYPE(LevelTouchable, ManagedBehaviour, "LevelTouchable")
  KVRT_MEMBERS(LevelTouchable)

 public:
  static constexpr const char* kDefaultImage = "33924";

  LevelTouchable() = default;
  LevelTouchable(const LevelTouchable& other)
      : ManagedBehaviour(other), _imageDefID(other._imageDefID), iconOffset(other.iconOffset) {}

  std::string _imageDefID;
  Engine::Vector3 iconOffset{};

  // What the last set-up asked for.
  struct Setup {
    Engine::Vector3 offset{};
    Engine::Quaternion rotation = Engine::Quaternion::identity();
    float scale = 0;
    std::string imageDefId;
    bool hasNotificationCheck = false;
  };
  int32_t setups = 0;
  Setup lastSetup;

  void SetupTouchable(Engine::Vector3 offset, Engine::Quaternion rotation, float scale, const std::string& imageDefId,
                      std::function<bool()> notificationCheck) {
    ++setups;
    lastSetup = {iconOffset + offset, rotation, scale,
                 !_imageDefID.empty() ? _imageDefID : (!imageDefId.empty() ? imageDefId : std::string(kDefaultImage)),
                 static_cast<bool>(notificationCheck)};
  }
  // The scene's touched event.
  std::vector<std::function<void()>> onTouched;
  void OnTouched() {
    for (const auto& touched : onTouched)
      if (touched) touched();
  }
};
