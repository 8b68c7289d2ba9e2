#pragma once
// Random delays so that many items do not animate in step:
// - `UI_TweenRandomize` gives the kit tweeners of its two groups (and of group −1) random start
//   delays when enabled, the shared generator seeded with the wall clock's milliseconds before
//   each draw (tweeners handled within one millisecond get the same delay);
// - `UI_TweenIdRandomize` gives the library's tweens of two ids random delays and speeds and
//   replays them from the start; an id that is empty or "0" is skipped.
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace Engine {
class UITweener;
}

class UI_TweenRandomize : public ManagedBehaviour {
  KVRT_TYPE(UI_TweenRandomize, ManagedBehaviour, "UI_TweenRandomize")

 public:
  UI_TweenRandomize() = default;
  UI_TweenRandomize(const UI_TweenRandomize& other) = default;
  std::vector<Engine::Ref<Engine::UITweener>> tweensIn, tweensOut;
  float delayMin = 0, delayMax = 0;
  int32_t inTweenGroup = 0, outTweenGroup = 0;
  bool startAtScaleZero = true;
  void Randomize(const std::vector<Engine::Ref<Engine::UITweener>>& inList);
  void MOnEnable() override;
};

class UI_TweenIdRandomize : public ManagedBehaviour {
  KVRT_TYPE(UI_TweenIdRandomize, ManagedBehaviour, "UI_TweenIdRandomize")

 public:
  UI_TweenIdRandomize() = default;
  UI_TweenIdRandomize(const UI_TweenIdRandomize& other) = default;
  float delayMin = 0, delayMax = 0;
  bool randomizeDelay = true;
  float timeScaleMin = 1, timeScaleMax = 1;
  bool randomizeTimeScale = false;
  std::string inTweenID, outTweenID;
  void Refresh();
  void Randomize(const std::vector<Engine::TweenPtr>& inList);
  void MOnEnable() override;

 private:
  std::vector<Engine::TweenPtr> _tweensIn, _tweensOut;
};
