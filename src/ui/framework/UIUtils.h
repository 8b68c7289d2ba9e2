#pragma once
// Plays, stops and rewinds numbered groups of widget-kit tweeners, plays the tweening library's
// tweens by id, shifts widget depths and tells whether the pointer is over the interface.
//
// A group is every kit tweener on the object and below it whose object is active in the
// hierarchy (disabled tweeners count; those under an inactive child do not), in hierarchy order,
// with the given group number. No state is kept: every call collects the group anew.
// Threads: main thread only.
#include <cstdint>

namespace Engine {
class GameObject;
class TweenId;
class UITweener;
}  // namespace Engine

class UIUtils {
 public:
  // Start over: each tweener's delay becomes `delay` when it is 0 or more, its play position 0
  // (forward) or 1 (backward), and it plays in that direction; otherwise each plays from where it
  // stands. When neither random bound is -1, each duration is drawn uniformly between them after
  // the tweener was told to play. `verboseLog` has no effect.
  static void PlayTweenGroup(Engine::GameObject* object, int32_t group, bool forward, bool startOver,
                             float delay = -1, bool verboseLog = false, float randomMin = -1, float randomMax = -1);
  // The group of the tweener's own object and group number, without a random range.
  static void PlayTweenGroup(Engine::UITweener* tweener, bool forward, bool startOver, float delay = -1,
                             bool verboseLog = false);
  // The tweening library's tweens of `id`: rewound first (delays included) when `startOver`, then
  // played forward or backward.
  static void PlayTweenGroup(const Engine::TweenId& id, bool forward, bool startOver);
  // Each tweener of the group is reset to its start when asked, then disabled.
  static void StopTweenGroup(Engine::GameObject* object, int32_t group, bool resetToStart);
  static void ResetTweenGroupToBeginning(Engine::GameObject* object, int32_t group);
  // The kit's hovered object is not its fall-through object: the pointer is over a widget.
  static bool InputOverUI();
  // Adds `offset` to the depth of every widget on the object and below it, inactive ones too.
  static void OffsetWidgetDepth(Engine::GameObject* object, int32_t offset);
};
