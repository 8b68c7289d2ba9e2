#pragma once
// The personality quiz window, least form: the times it was asked to open.
class UI_Window_AlphaQuiz {
 public:
  static void OpenWindow() { ++openCount_; }
  static int OpenCount() { return openCount_; }
  static void ResetForTests() { openCount_ = 0; }

 private:
  inline static int openCount_ = 0;
};
