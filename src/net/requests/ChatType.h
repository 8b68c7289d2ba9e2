#pragma once
// The kinds of room chat on the wire: the decimal value is the second field of every chat
// message, in both directions. World is only used locally by the chat history.
#include <cstdint>

enum class ChatType : int32_t {
  Safe = 0,
  Bubble = 1,
  Emote = 2,
  Action = 3,
  Attachment = 4,
  PermEmote = 5,
  Slide = 6,
  PetAction = 7,
  BlendColor = 8,
  Restricted = 9,
  AlphaLevel = 10,
  CustomAdventure = 11,
  HostPVP = 12,
  Teleporter = 13,
  Pack = 14,
  Trade = 15,
  TradeBubble = 16,
  World = 17
};
