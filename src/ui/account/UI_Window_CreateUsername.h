#pragma once
// The registration window, least form: the times its pickers and choices asked it to read its
// inputs again.
class UI_Window_CreateUsername {
 public:
  static void UpdateInputData() { ++updateInputDataCount_; }
  static int UpdateInputDataCount() { return updateInputDataCount_; }
  static void ResetForTests() { updateInputDataCount_ = 0; }

 private:
  inline static int updateInputDataCount_ = 0;
};
