#pragma once
// The world's entrance to the prize-box showcase. Up (gate shown, particles at their recorded
// rates, sign at local height 0) while the first box on offer has an open calendar; down
// otherwise (no gate, no particles, the sign sunk to −2 in 1 s). With a box on offer and its
// highlight def, the countdown shows the time to the window's end ("hh:mm:ss" under a day, in
// `colorTimerAlmostOver`, else the day text in `colorTimer`); the portal goes down once that time
// turns negative. Without one, the next box's count-up ("79974" with the count-up text; green under
// a day) shows when its start is at most global int "81149" days away, and the portal comes up when
// it starts. A box without a highlight def shows no countdown and no promotion; the promotion (the
// item highlight window, mode "popup") opens once per player, remembered in "PromoUserVarRef".
#include <memory>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class CalendarDef;
class IAPBoxDef;

namespace Engine {
class GameObject;
class Transform;
class UILabel;
}  // namespace Engine

namespace MiniGames::SuperBox {

class SuperBoxPortal : public ManagedBehaviour {
  KVRT_TYPE(SuperBoxPortal, ManagedBehaviour, "SuperBoxPortal")
  KVRT_MEMBERS(SuperBoxPortal)

 public:
  SuperBoxPortal() = default;
  SuperBoxPortal(const SuperBoxPortal& other) = default;

  Engine::Ref<Engine::GameObject> groupGate;
  Engine::Color colorTimer{1, 1, 1, 1}, colorTimerAlmostOver{1, 0, 0, 1};
  Engine::Ref<Engine::GameObject> groupCountdown;
  Engine::Ref<Engine::UILabel> textCountdown;
  Engine::Ref<Engine::Transform> tweenUpDown;

  bool shutDown() const { return _shutDown; }
  const std::shared_ptr<IAPBoxDef>& currentBox() const { return _currentBox; }
  const std::shared_ptr<IAPBoxDef>& upcomingBox() const { return _upcomingBox; }

  void MAwake() override;
  void MUpdate() override;
  void ShutDown();
  void StartUp();
  // The promotion of the box counts as seen: the player's record exists, "PromoUserVarRef" names
  // a user variable def and that variable is set.
  static bool SeenPromo(const IAPBoxDef& box);

 protected:
  void Start() override { StartStep(); }

 private:
  void StartStep();

  std::shared_ptr<IAPBoxDef> _currentBox, _upcomingBox;
  std::shared_ptr<CalendarDef> _calandarDef;
  bool _shutDown = false;
  std::vector<float> _particleSystemEmissionRates;
};

}  // namespace MiniGames::SuperBox
