#pragma once
// A label cycling through localised texts: after `timePerLabel` seconds plus a random 1 to 2.5 s
// (the shared generator seeded with the wall clock's milliseconds) the text fades out, the next
// one (wrapping to the first) fades in while its height bounces back, and the pause restarts.
// One text or no label: nothing changes.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/Object.h"

namespace Engine {
class UILabel;
}

class UI_StringSlideshow : public ManagedBehaviour {
  KVRT_TYPE(UI_StringSlideshow, ManagedBehaviour, "UI_StringSlideshow")

 public:
  UI_StringSlideshow() = default;
  UI_StringSlideshow(const UI_StringSlideshow& other) = default;

  float timePerLabel = 2;
  float _tweenSpeed = 0.25f;

  void Setup(std::vector<std::string> inList);
  void SetColor(Engine::Color inLabelColor, Engine::Color inBackgroundColor);
  void SetTimer(bool inAddRandomDelay);
  void TransitionOut();
  void Next();
  void TransitionIn();
  void ResetTimer() { SetTimer(true); }

  int32_t currentIndex() const { return _currentIndex; }
  float timer() const { return _timer; }
  Engine::UILabel* label() const { return _label.get(); }

  void MUpdate() override;

 private:
  Engine::Ref<Engine::UILabel> _label;
  std::vector<std::string> _stringList;
  int32_t _currentIndex = 0;
  float _timer = -1;
};
