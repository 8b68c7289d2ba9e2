#pragma once
// The game's story flags that the book pages unlock with, kept by the window queue's manager:
// defined with it (ui/framework/StoryFlagsSeam.cpp).
struct StoryFlagsSeam {
  // Whether the statue event has restored the statue.
  static bool SelchaStatueRestored();
  // Whether the jackalopes are in the game.
  static bool JackalopesEnabled();
};
