#pragma once
// The contests window, least form: the contests it was opened with, in order; nothing opens.
#include <memory>
#include <vector>

class ContestDef;

class UI_Window_Contests {
 public:
  static void OpenWindow(std::shared_ptr<ContestDef> contest) { openings.push_back(std::move(contest)); }
  inline static std::vector<std::shared_ptr<ContestDef>> openings;
};
