#pragma once
// The news journal window, least form: whether one of its pages is new (set by the journal).
class UI_Window_VelmoraJournal {
 public:
  static constexpr const char* _windowId = "UI_Window_VelmoraJournal";
  static bool AnyJournalPageNew() { return anyPageNew_; }
  static void SetAnyJournalPageNew(bool anyNew) { anyPageNew_ = anyNew; }

 private:
  inline static bool anyPageNew_ = false;
};
