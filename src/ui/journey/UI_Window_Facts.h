#pragma once
// The fact window, least form: the opens asked of it (fact id, world location, experience
// flag), in order; no window is shown. `instance()` answers `openWindow`, which tests set (none
// otherwise: no fact window is ever open). Opened with a collect-prize callback (a world object's
// fact: the anchor's name is the location), the prize counts as collected at once, for no window
// shows it: the callback runs before `Open` returns.
#include <functional>
#include <string>
#include <vector>

class UI_Window_Facts {
 public:
  static constexpr const char* _windowId = "UI_Window_Facts";
  struct Opened {
    std::string factId;
    std::string worldLocation;
    bool awardExperience = false;
  };
  static void Open(const std::string& factId, const std::string& worldLocation = "", bool awardExperience = false) {
    opened.push_back({factId, worldLocation, awardExperience});
  }
  static void Open(const std::string& factId, const std::string& anchorName, std::function<void()> onCollectPrize,
                   bool awardExperience) {
    Open(factId, anchorName, awardExperience);
    if (onCollectPrize) onCollectPrize();
  }
  inline static std::vector<Opened> opened;
  inline static UI_Window_Facts* openWindow = nullptr;
  static UI_Window_Facts* instance() { return openWindow; }
};
