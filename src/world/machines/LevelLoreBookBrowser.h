#pragma once
// A shelf of lore books: touched, it opens the lore-book browser on the books of list
// `bookListDefId` (none when the id is empty or "-1") titled `name` (none under the same rule).
// Threads: main thread only.
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"

class LevelLoreBookBrowser : public ManagedBehaviour {
  KVRT_TYPE(LevelLoreBookBrowser, ManagedBehaviour, "LevelLoreBookBrowser")
  KVRT_MEMBERS(LevelLoreBookBrowser)

 public:
  LevelLoreBookBrowser() = default;
  LevelLoreBookBrowser(const LevelLoreBookBrowser& other)
      : ManagedBehaviour(other), name(other.name), bookListDefId(other.bookListDefId) {}

  std::string name;
  std::string bookListDefId;

  void OnTouched();
};

// An object that walks the local avatar to it when touched or hovered, while the avatar moves
// freely in the world. Threads: main thread only.
class LevelMagnet : public ManagedBehaviour {
  KVRT_TYPE(LevelMagnet, ManagedBehaviour, "LevelMagnet")
  KVRT_MEMBERS(LevelMagnet)

 public:
  LevelMagnet() = default;
  LevelMagnet(const LevelMagnet& other) : ManagedBehaviour(other) {}

  void TouchStart();
  void TouchHoverStart() { TouchStart(); }
};
