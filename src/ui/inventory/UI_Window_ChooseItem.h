#pragma once
// The item chooser, least form: whether a chooser window exists (`hasInstance`), a plain value;
// nothing opens one yet.
class UI_Window_ChooseItem {
 public:
  inline static bool hasInstance = false;
};
