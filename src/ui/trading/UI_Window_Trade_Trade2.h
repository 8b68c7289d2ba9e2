#pragma once
// The live trade screen, least form: the summary shows asked of it, in order.
#include <vector>

class UI_Window_Trade_Trade2 {
 public:
  static void ShowSummary(bool show) { summaries.push_back(show); }
  inline static std::vector<bool> summaries;
};
