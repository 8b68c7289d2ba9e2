#pragma once
// A shelf of lore books: its touch prompt (on the same object) shows image "18174" 0.7 above it
// at scale 0.002; touched, it opens the lore-book browser on the books of list `bookListDefId`
// (none when the id is empty or "-1") titled `name` (none under the same rule). Threads: main
// thread only.
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class LevelTouchable;

class LevelLoreBookBrowser : public ManagedBehaviour {
  KVRT_TYPE(LevelLoreBookBrowser, ManagedBehaviour, "LevelLoreBookBrowser")
  KVRT_MEMBERS(LevelLoreBookBrowser)

 public:
  LevelLoreBookBrowser() = default;
  LevelLoreBookBrowser(const LevelLoreBookBrowser& other)
      : ManagedBehaviour(other), name(other.name), bookListDefId(other.bookListDefId) {}

  static constexpr const char* kPromptImage = "18174";
  static constexpr float kPromptHeight = 0.7f;
  static constexpr float kPromptScale = 0.002f;

  std::string name;
  std::string bookListDefId;

  LevelTouchable* touchable() const { return _touchable.get(); }
  void OnTouched();
  void MAwake() override;
  void MStart() override;

 private:
  Engine::Ref<LevelTouchable> _touchable;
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
