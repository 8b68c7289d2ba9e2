#pragma once
// The on-screen keyboard's enumerations and the key record the keys and text fields share.
#include <cstdint>
#include <string>

enum class KeyboardType : int32_t { Qwerty = 0, Chat = 1, Email = 2, QUIB = 3 };

enum class KeyboardKeyCommand : int32_t {
  Letter = 0, Backspace = 1, Delete = 2, Return = 4, Tab = 5, PrevTab = 6, Shift = 7, Left = 8, Right = 9,
  Up = 10, Down = 11, Close = 12, InputField = 13, Emote = 14, Action = 15, RepostChat = 16, SwitchToCustom = 17,
};

// One key: its texts (plain and shifted), whether it types, its command and its width in units.
struct KeyboardKeyInfo {
  std::string keyString;
  std::string keyString_alt;
  bool isTypeable = true;
  KeyboardKeyCommand command = KeyboardKeyCommand::Letter;
  float sizeMult = 1;

  // The text the key types in the shift state, empty when it types none.
  const std::string& GetString(bool shifted) const {
    static const std::string kNone;
    if (!isTypeable) return kNone;
    return shifted && !keyString_alt.empty() ? keyString_alt : keyString;
  }
};
