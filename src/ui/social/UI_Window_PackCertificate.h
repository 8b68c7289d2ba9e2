#pragma once
// The pack certificate window, least form: the packs it was opened for, in order.
#include <memory>
#include <vector>

struct PackInfo;

class UI_Window_PackCertificate {
 public:
  static void OpenWindow(std::shared_ptr<PackInfo> pack, bool /*fromCreator*/) { opened.push_back(std::move(pack)); }
  inline static std::vector<std::shared_ptr<PackInfo>> opened;
};
