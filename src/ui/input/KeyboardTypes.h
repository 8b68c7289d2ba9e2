#pragma once
// The on-screen keyboard's enumerations and the key record the keys and text fields share. The
// key record reads from bundle data (its member table is in KeyboardWidgets.cpp).
#include <cstdint>
#include <string>

#include "engine/MemberTable.h"

enum class KeyboardType : int32_t { Qwerty = 0, Chat = 1, Email = 2, QUIB = 3 };

enum class KeyboardKeyCommand : int32_t {
  Letter = 0, Backspace = 1, Delete = 2, Return = 4, Tab = 5, PrevTab = 6, Shift = 7, Left = 8, Right = 9,
  Up = 10, Down = 11, Close = 12, InputField = 13, Emote = 14, Action = 15, RepostChat = 16, SwitchToCustom = 17,
};

enum class KeyboardSkinID : int32_t {
  None = 0, KeyboardBackground = 1, KeyBackground = 2, CloseIcon = 3, ShiftIcon = 4, EmoteIcon = 5, ActionIcon = 6,
  BackSpaceIcon = 7, MenuCloseIcon = 8, ReturnIcon = 9, TextField = 10, RepostChat = 11, SwitchToCustom = 12,
};

// One key: its texts (plain and shifted), whether it types, its command, its width in units and
// the skin icon it shows.
struct KeyboardKeyInfo {
  std::string keyString;
  std::string keyString_alt;
  bool isTypeable = true;
  KeyboardKeyCommand command = KeyboardKeyCommand::Letter;
  float sizeMult = 1;
  KeyboardSkinID skinIconID = KeyboardSkinID::None;

  bool IsLetter() const { return command == KeyboardKeyCommand::Letter; }
  // The text the key types in the shift state, empty when it types none.
  const std::string& GetString(bool shifted) const {
    static const std::string kNone;
    if (!isTypeable) return kNone;
    return shifted && !keyString_alt.empty() ? keyString_alt : keyString;
  }

  KVRT_MEMBERS(KeyboardKeyInfo)
};
