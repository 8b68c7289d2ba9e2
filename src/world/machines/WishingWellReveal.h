#pragma once
// The well's surroundings, grown with the world's completion of the well ("wp", 0 to 1): past
// growth stages posed at 1 s, the foliage posed at completion × its clip length, refreshed at
// once, every 30 s and on each reply; a reply of 1 or more poses it a last time, stops the
// refresh and marks the well revealed. The last completion is kept for the life of the program
// (−1 before the first reply); a reveal that starts before any reply asks for it ("wp").
// Threads: main thread only.
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "util/core/UpdateTimer.h"

class RoomWishingWellProgressMessage;
namespace Engine {
class Animation;
}

class WishingWellReveal : public ManagedBehaviour {
  KVRT_TYPE(WishingWellReveal, ManagedBehaviour, "WishingWellReveal")
  KVRT_MEMBERS(WishingWellReveal)

 public:
  static constexpr float kRefreshSeconds = 30.0f;

  WishingWellReveal() = default;
  WishingWellReveal(const WishingWellReveal& other)
      : ManagedBehaviour(other), _pastAnimations(other._pastAnimations), _foliageAnimation(other._foliageAnimation) {}
  ~WishingWellReveal() override;

  std::vector<Engine::Ref<Engine::Animation>> _pastAnimations;
  Engine::Ref<Engine::Animation> _foliageAnimation;
  inline static float _lastValue = -1;

  bool Revealed() const { return _revealed; }
  bool IsUnlocked() const { return true; }
  // Whether the 30-s refresh is still scheduled.
  bool Refreshing() const { return refreshing_; }

  void OnProgressMessage(RoomWishingWellProgressMessage& message);
  void Refresh();
  void ForceDisplay();

  void MStart() override;
  void MUpdate() override;

 private:
  bool _revealed = false;
  bool refreshing_ = false;
  bool listening_ = false;
  UpdateTimer refreshTimer_{kRefreshSeconds};
};
