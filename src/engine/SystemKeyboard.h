#pragma once
// The device's on-screen keyboard, opened by text inputs when they take focus and closed when
// they lose it. Tests and the `--input` script play the user: they type text, press done or
// cancel, and set the area the keyboard covers (at the bottom of the screen; empty while hidden).
//
// Status: Visible while open; Done or Canceled after the user closed it with those keys;
// LostFocus when the input closed it.
#include <string>

#include "engine/Geometry.h"

namespace Engine {

class SystemKeyboard {
 public:
  enum class Status { Visible, Done, Canceled, LostFocus };
  enum class Type { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad, EmailAddress };

  // Opens (or re-opens) the keyboard editing `text`.
  static void Open(const std::string& text, Type type = Type::Default);
  // The input let go of it: LostFocus unless the user closed it already.
  static void Close();

  static bool visible();
  static Status status();
  static Type type();
  // The text being edited.
  static const std::string& text();
  static void SetText(std::string text);
  // The covered area while visible; a zero rectangle while hidden.
  static Rect area();
  // Times the keyboard was opened.
  static int openCount();

  // --- tests and the input script ---
  static void SetArea(Rect area);
  // Appends typed text (UTF-8); ignored while hidden.
  static void TypeText(const std::string& typed);
  static void PressDone();
  static void PressCancel();
};

}  // namespace Engine
