#pragma once
// A world-space panel that counts down to the end of a calendar's range: every frame while the
// calendar runs its label shows the calendar's countdown text, coloured `colorTimerAlmostOver`
// when less than a whole day is left and `colorTimer` otherwise. Once the range has ended the
// countdown's object is destroyed; a missing calendar, or one that has not started, shows nothing
// and stays. Threads: main thread only.
#include <memory>
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class Billboard;
class CalendarDef;
namespace Engine {
class GameObject;
class UILabel;
}  // namespace Engine

class LevelGenericCountdown : public ManagedBehaviour {
  KVRT_TYPE(LevelGenericCountdown, ManagedBehaviour, "LevelGenericCountdown")
  KVRT_MEMBERS(LevelGenericCountdown)

 public:
  LevelGenericCountdown() = default;
  LevelGenericCountdown(const LevelGenericCountdown& other);
  ~LevelGenericCountdown() override;

  Engine::Ref<Engine::GameObject> groupCountdown;
  Engine::Ref<Engine::UILabel> textCountdown;
  std::string calendarDefID;
  Engine::Color colorTimer = Engine::Color::white();
  Engine::Color colorTimerAlmostOver = Engine::Color::red();
  bool useBillboard = false;
  Engine::Ref<Billboard> billboard;

  void ShutDown();

  void MAwake() override;
  void MStart() override;
  void MUpdate() override;

 private:
  std::shared_ptr<CalendarDef> calendar_;
};
