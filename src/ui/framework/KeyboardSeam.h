#pragma once
// What the window framework and the features need of the on-screen keyboard, without its class:
// whether it exists or is open, closing it, and whether the custom keyboard is available.
// KeyboardManager defines these with it.
struct KeyboardSeam {
  // A keyboard manager exists (or is marked as existing).
  static bool Exists();
  // The live keyboard manager is open.
  static bool IsOpen();
  static void Close();
  static bool CustomKeyboardAvailable();

  // Mini-games: a live keyboard manager that is not open; the chat keyboard opened on the live
  // manager unless the keyboard is open.
  static bool LiveAndClosed();
  static void OpenChat();
};
