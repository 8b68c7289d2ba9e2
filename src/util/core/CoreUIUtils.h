#pragma once
// Plays the tweens of a tween group (engine/TweenGroup.h): the window base's open and close
// animations. The group id is any object's address.
class CoreUIUtils {
 public:
  // Every tween carrying `groupId`: rewound first (delays included) when `startOver`, then played
  // forwards or backwards, then, when `instant`, completed at once with its callbacks.
  static void PlayTweenGroup(const void* groupId, bool forward = true, bool startOver = false, bool instant = false);
};
