#pragma once
// The device's own alert dialogs: a title, a message and buttons. Tests and the `--input` script
// answer the oldest open dialog with a button index (or -1: dismissed without a button); its
// callback then runs on the main thread in the next frame-service step. Every dialog shown is
// recorded.
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class NativeDialog {
 public:
  struct Shown {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
  };
  using Callback = std::function<void(int button)>;

  static void Show(std::string title, std::string message, std::vector<std::string> buttons, Callback callback);

  // --- tests and the input script ---
  // Answers the oldest open dialog; false when none is open.
  static bool Answer(int button);
  static size_t OpenCount();
  static const std::vector<Shown>& ShownDialogs();
};

}  // namespace Engine
