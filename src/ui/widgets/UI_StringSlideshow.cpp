/*
 * Runs a cycle driven by one timer. When it runs out, MUpdate starts the fade-out, whose
 * completion calls Next, which swaps the text and starts the fade-in, whose completion sets the
 * timer again. Setup comes first, as it finds the label and starts the timer.
 */
#include "ui/widgets/UI_StringSlideshow.h"

#include "data/charts/LocalizationChartData.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "ui/framework/TweenAnimator.h"
#include "util/DateTime.h"

void UI_StringSlideshow::Setup(std::vector<std::string> inList) {
  _stringList = std::move(inList);
  _label = GetComponentInChildren<Engine::UILabel>(true);
  _currentIndex = 0;
  if (_label && !_stringList.empty()) _label->text = LocalizationChartData::GetString(_stringList[0]);
  if (_stringList.size() > 1) SetTimer(true);
}

void UI_StringSlideshow::SetTimer(bool inAddRandomDelay) {
  Engine::Random::InitState(static_cast<uint32_t>(DateTime::Now().Millisecond()));
  // With the default 2 seconds per label the pause lasts 3 to 4.5 seconds.
  _timer = timePerLabel + (inAddRandomDelay ? Engine::Random::Range(1.0f, 2.5f) : 0.0f);
}

void UI_StringSlideshow::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (_stringList.size() == 1 || !_label) return;
  if (_timer < 0) return;
  _timer -= Engine::Time::deltaTime();
  if (_timer <= 0) {
    // Left at exactly 0, the timer would pass the test above in the next frame and start a second
    // fade-out.
    _timer = -1;  // changing until the fade-in has finished
    TransitionOut();
  }
}

void UI_StringSlideshow::TransitionOut() {
  if (!_label) return;
  Engine::Ref<UI_StringSlideshow> self = this;
  Engine::TweenPtr fade = TweenShortcutsAddon::DOFade(_label.get(), 0, _tweenSpeed);
  // Without a tween no completion would come and the timer would stay at -1, so the next text is
  // shown directly.
  if (!fade) return Next();
  fade->callbacks().onComplete = [self] {
    if (self) self->Next();
  };
}

void UI_StringSlideshow::Next() {
  if (_stringList.empty() || !_label) return;
  // With three texts, index 2 gives 3 >= 3 and wraps to 0.
  _currentIndex = _currentIndex + 1 >= static_cast<int32_t>(_stringList.size()) ? 0 : _currentIndex + 1;
  _label->text = LocalizationChartData::GetString(_stringList[static_cast<size_t>(_currentIndex)]);
  TransitionIn();
}

void UI_StringSlideshow::TransitionIn() {
  if (!_label) return;
  Engine::Transform* t = _label->transform();
  // Starts at half height; the tween below brings it back to 1.
  t->SetLocalScale({1, 0.5f, 1});
  Engine::Ref<UI_StringSlideshow> self = this;
  if (Engine::TweenPtr fade = TweenShortcutsAddon::DOFade(_label.get(), 1, _tweenSpeed)) {
    fade->callbacks().onComplete = [self] {
      if (self) self->ResetTimer();
    };
  } else {
    ResetTimer();
  }
  Engine::Ref<Engine::Transform> target = t;
  Engine::TweenValue end;
  end.v[0] = 1;
  Engine::Tween::To(
      [target] {
        Engine::TweenValue v;
        if (target) v.v[0] = target->localScale().y;
        return v;
      },
      [target](const Engine::TweenValue& v) {
        // The setter rereads the scale and replaces only y, so x and z keep their values.
        if (!target) return;
        Engine::Vector3 s = target->localScale();
        s.y = v.v[0];
        target->SetLocalScale(s);
      },
      end, 1, _tweenSpeed)
      ->SetTarget(t)
      .SetEase(Engine::Ease::InOutBounce);
}

void UI_StringSlideshow::SetColor(Engine::Color inLabelColor, Engine::Color inBackgroundColor) {
  if (_label) _label->color = inLabelColor;
  for (Engine::UITexture* tex : gameObject()->GetComponentsInChildren<Engine::UITexture>(true)) tex->color = inBackgroundColor;
}
