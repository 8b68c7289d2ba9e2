#pragma once
// The help window, least form: while a window exists it is the static instance; it counts the
// help searches it was told found nothing.
class UI_Window_Help {
 public:
  UI_Window_Help() { _instance = this; }
  ~UI_Window_Help() {
    if (_instance == this) _instance = nullptr;
  }
  UI_Window_Help(const UI_Window_Help&) = delete;
  UI_Window_Help& operator=(const UI_Window_Help&) = delete;

  static UI_Window_Help* instance() { return _instance; }
  void OnNoSearchResultsOK() { ++noResults; }
  int noResults = 0;

 private:
  inline static UI_Window_Help* _instance = nullptr;
};
