#pragma once
// The two rewrites of '@' mentions in room chat. Going out, "@name" (the longest run of ASCII
// letters and digits after an '@') becomes "@<server user id>" when exactly one avatar in the
// room shows that name and its user name is approved; every other mention is removed, so only
// approved names of players present cross the wire. Coming in, "@<digits>" (the longest run of
// ASCII digits) becomes "@<shown name>" when the id names an avatar in the room, else it is
// removed. Only the mentions themselves change: the same name elsewhere in the text stays, and a
// mention never matches inside a longer one ("@Bo" is not part of "@Bob").
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class ChatMentions {
 public:
  struct Target {
    int32_t serverUserId = -1;
    bool approved = false;
    // Two or more avatars show this name: it resolves to no one.
    bool shared = false;
  };
  // Shown name to the user behind it.
  using NameTable = std::unordered_map<std::string, Target>;
  // Adds one avatar's shown name; a second avatar with the same name marks the entry shared.
  static void AddName(NameTable& table, const std::string& shownName, int32_t serverUserId, bool approved);

  struct Outgoing {
    std::string text;
    // Mentions removed, in order (one notice each).
    int32_t removed = 0;
  };
  static Outgoing ToIds(std::string_view text, const NameTable& names);

  // Finds the shown name of a server user id in the room; false when the id names no avatar.
  using NameOfId = std::function<bool(int32_t serverUserId, std::string& shownName)>;
  static std::string ToNames(std::string_view text, const NameOfId& nameOfId);
};
