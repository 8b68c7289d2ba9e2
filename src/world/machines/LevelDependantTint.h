#pragma once
// A colour that depends on the level: once the room manager exists and the current level is
// `levelID`, the object's widget, canvas image and mesh renderer (its shared material) take
// `colorIfMatch`. The first colour replaced is kept (an explicit flag marks it saved, so a saved
// opaque black is restored too) and `ForceSetColorDefault` puts it back. Threads: main thread only.
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/MemberTable.h"

class LevelDependantTint : public ManagedBehaviour {
  KVRT_TYPE(LevelDependantTint, ManagedBehaviour, "LevelDependantTint")
  KVRT_MEMBERS(LevelDependantTint)

 public:
  LevelDependantTint() = default;
  LevelDependantTint(const LevelDependantTint& other)
      : ManagedBehaviour(other), levelID(other.levelID), colorIfMatch(other.colorIfMatch) {}

  std::string levelID;
  Engine::Color colorIfMatch = Engine::Color::white();

  bool HasSavedColor() const { return savedColor_; }
  Engine::Color SavedColor() const { return initialColor_; }
  void SetColor(Engine::Color color);
  void ForceSetColorTint() { SetColor(colorIfMatch); }
  void ForceSetColorDefault();
  void MStart() override;

 private:
  void Save(Engine::Color current);
  Engine::Color initialColor_{0, 0, 0, 1};
  bool savedColor_ = false;
};
