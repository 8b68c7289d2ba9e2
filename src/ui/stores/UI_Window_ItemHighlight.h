#pragma once
// The item highlight window, least form: the highlight def ids it was opened for, in order.
#include <string>
#include <vector>

class UI_Window_ItemHighlight {
 public:
  static void Open(const std::string& highlightDefID) { Opened().push_back(highlightDefID); }
  static std::vector<std::string>& Opened() {
    static std::vector<std::string> opened;
    return opened;
  }
};
