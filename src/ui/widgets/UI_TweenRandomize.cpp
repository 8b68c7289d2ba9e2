/*
 * Spreads out the start of tweens each time the owning component is enabled. Both classes first
 * collect the tweens of an in and an out set, then draw fresh random values for each non-null
 * entry. One works on tweeners found below its own object, the other on tweens looked up by id,
 * which it also restarts.
 */
#include "ui/widgets/UI_TweenRandomize.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/WidgetKit.h"
#include "util/DateTime.h"

namespace {

// A tweener of group -1 matches every request, so it lands in both lists and keeps the delay of
// the later pass.
std::vector<Engine::Ref<Engine::UITweener>> TweenersOfGroup(Engine::GameObject* root, int32_t group) {
  std::vector<Engine::Ref<Engine::UITweener>> found;
  for (Engine::UITweener* t : root->GetComponentsInChildren<Engine::UITweener>(true))
    if (t->tweenGroup == group || t->tweenGroup == -1) found.emplace_back(t);
  return found;
}

bool NamesTweens(const std::string& id) { return !id.empty() && id != "0"; }

}  // namespace

void UI_TweenRandomize::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  tweensIn = TweenersOfGroup(gameObject(), inTweenGroup);
  tweensOut = TweenersOfGroup(gameObject(), outTweenGroup);
  Randomize(tweensIn);
  Randomize(tweensOut);
}

void UI_TweenRandomize::Randomize(const std::vector<Engine::Ref<Engine::UITweener>>& inList) {
  for (const auto& tweener : inList) {
    if (!tweener) continue;
    if (startAtScaleZero) tweener->transform()->SetLocalScale(Engine::Vector3::zero());
    Engine::Random::InitState(static_cast<uint32_t>(DateTime::Now().Millisecond()));
    tweener->delay = Engine::Random::Range(delayMin, delayMax);
  }
}

void UI_TweenIdRandomize::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  Refresh();
}

void UI_TweenIdRandomize::Refresh() {
  // An unusable id leaves the list of the previous refresh in place, so its tweens are randomized
  // again.
  if (NamesTweens(inTweenID)) _tweensIn = Engine::TweenLibrary::TweensById(Engine::TweenId(inTweenID));
  if (NamesTweens(outTweenID)) _tweensOut = Engine::TweenLibrary::TweensById(Engine::TweenId(outTweenID));
  Randomize(_tweensIn);
  Randomize(_tweensOut);
}

void UI_TweenIdRandomize::Randomize(const std::vector<Engine::TweenPtr>& inList) {
  for (const Engine::TweenPtr& tween : inList) {
    if (!tween) continue;
    if (randomizeDelay) tween->SetDelay(Engine::Random::Range(delayMin, delayMax));
    if (randomizeTimeScale) tween->timeScale = Engine::Random::Range(timeScaleMin, timeScaleMax);
    tween->Rewind(true);
    tween->Play();
  }
}
