#pragma once
// The item highlight window, least form: the highlight def ids it was opened for, in order, and
// its open by name with overrides (any may be empty), whose button runs the given action; whether
// a highlight window exists (`hasInstance`), a plain value.
#include <functional>
#include <string>
#include <vector>

class UI_Window_ItemHighlight {
 public:
  static constexpr const char* _windowId = "UI_Window_ItemHighlight";
  struct Overrides {
    std::string defToHighlight, message, imageDefId, buttonText, titleText;
    std::function<void()> buttonAction;
  };
  static void Open(const std::string& highlightDefID) { Opened().push_back(highlightDefID); }
  static void OpenWindow(const std::string& defToHighlight, const std::string& message, std::function<void()> buttonAction,
                         const std::string& imageDefId, const std::string& buttonText, const std::string& titleText);
  static std::vector<std::string>& Opened() {
    static std::vector<std::string> opened;
    return opened;
  }
  inline static bool hasInstance = false;
  // The overrides of the last OpenWindow.
  inline static Overrides last;
};
