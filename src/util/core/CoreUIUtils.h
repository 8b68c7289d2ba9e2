#pragma once
// Plays the tweens of a tween group (the tweening library's tweens carrying one id): the window
// base's open and close animations.
namespace Engine {
class TweenId;
}

class CoreUIUtils {
 public:
  // Every active tween carrying `groupId`: rewound first (delays included) when `startOver`,
  // then played forwards or backwards, then, when `instant`, completed at once with its
  // completion callbacks.
  static void PlayTweenGroup(const Engine::TweenId& groupId, bool forward = true, bool startOver = false,
                             bool instant = false);
};
