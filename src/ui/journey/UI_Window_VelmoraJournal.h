#pragma once
// The news journal window, least form: whether one of its pages is new (set by the journal), the
// openings asked of it (the journal def id, in order) and whether it counts as open.
#include <string>
#include <vector>

class UI_Window_VelmoraJournal {
 public:
  static void Open(const std::string& journalDefId, bool /*loreJournal*/) { Openings().push_back(journalDefId); }
  static std::vector<std::string>& Openings() {
    static std::vector<std::string> openings;
    return openings;
  }
  // Whether the window is open (set by tests until the window exists).
  inline static bool isOpen = false;
  static constexpr const char* _windowId = "UI_Window_VelmoraJournal";
  static bool AnyJournalPageNew() { return anyPageNew_; }
  static void SetAnyJournalPageNew(bool anyNew) { anyPageNew_ = anyNew; }

 private:
  inline static bool anyPageNew_ = false;
};
