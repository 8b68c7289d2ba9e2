#pragma once
// A number label that counts from its value towards `m_max` (up) or `m_min` (down) over
// `m_time` seconds after a delay, at the rate of the whole range over the count time, clamped to
// [`m_min`, `m_max`]. In a frame that counted it plays the final sound on reaching `m_max` (never
// when `m_min` equals `m_max`) or else the tick sound when the whole number changed. The floor of
// the value is written with the current culture's thousands separators into the kit label and
// the canvas text on the object that are present; they are only written when that text changes.
#include <cstdint>
#include <string>

#include "core/audio/CoreAudioEvent.h"
#include "core/ManagedBehaviour.h"
#include "engine/Object.h"

namespace Engine {
class Text;
class UILabel;
}  // namespace Engine

class UI_Tick : public ManagedBehaviour {
  KVRT_TYPE(UI_Tick, ManagedBehaviour, "UI_Tick")

 public:
  enum class ESOUNDTYPE : int32_t { None = 0, Bonus = 1, GemTotal = 2, New = 3 };
  enum class EDirection : int32_t { COUNT_UP = 0, COUNT_DOWN = 1 };

  UI_Tick() = default;
  UI_Tick(const UI_Tick& other) = default;

  ESOUNDTYPE soundType = ESOUNDTYPE::None;
  CoreAudioEvent onTickAudio, onFinalTickAudio;
  Engine::Ref<Engine::UILabel> m_label;
  Engine::Ref<Engine::Text> m_text;
  float m_current = 0;
  float m_timer = 0;
  float m_time = 1;
  float m_delayTimer = 0, m_delay = 0;
  float m_min = 0, m_max = 0;
  EDirection m_direction = EDirection::COUNT_UP;

  void Reset();
  void SetNumber(float inNumber, float inTimeToNumber);
  // One update with `deltaTime` seconds (MUpdate passes the frame time).
  void Step(float deltaTime);

  void MStart() override;
  void MUpdate() override;

 private:
  void FindLabel();
  void PlaySound(bool final);
  void WriteLabel();
  int32_t shownNumber_ = 0;
  bool written_ = false;
};
