#pragma once
// The in-game web view, least form: the addresses it was asked to open, in order.
#include <functional>
#include <string>
#include <vector>

class UI_Window_HTMLViewer {
 public:
  static void OpenWindow(const std::string& url, bool /*scrollToBottom*/, std::function<void()> /*onClose*/) {
    Opened().push_back(url);
  }
  static std::vector<std::string>& Opened() {
    static std::vector<std::string> opened;
    return opened;
  }
};
