#pragma once
// One allowed word of the chat dictionary: the word is the def id as written (not lower-cased),
// with a weight that ranks it among correction candidates, a chat-only flag (the word is allowed
// only in chat method 0) and its known misspellings, which loading enters in the chart's
// misspelling map (the first word registered for a misspelling keeps it).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/defs/BaseDef.h"

class ChatDef : public BaseDef, public std::enable_shared_from_this<ChatDef> {
  KVRT_TYPE(ChatDef, BaseDef, "ChatDef")

 public:
  int32_t score = -1;
  // "UsageFlags" other than 0 (an absent column too).
  bool chatOnly = true;

  // Reads "DefID", "Weight", "UsageFlags" and "Misspellings" in place of the base columns.
  void LoadEntry() override;
  bool IsValid(int32_t chatMethod) const { return chatMethod == 0 || !chatOnly; }

  // The ','-separated parts of a misspellings cell, empty parts dropped.
  static std::vector<std::string> SplitMisspellings(const std::string& cell);
};
