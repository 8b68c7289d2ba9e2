/*
 * Each managed update runs one Step, which first uses up the delay, then moves the value and picks
 * a sound, and in every case ends by writing the label. Reset returns to the starting bound and
 * clears both timers, while SetNumber gives a new target in mid-count.
 */
#include "ui/widgets/UI_Tick.h"

#include <algorithm>
#include <cmath>

#include "core/audio/CoreAudioManager.h"
#include "engine/CanvasGraphic.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/WidgetKit.h"
#include "util/SharedUtils.h"

void UI_Tick::MStart() {
  ManagedBehaviour::MStart();
  Reset();
}

void UI_Tick::MUpdate() {
  ManagedBehaviour::MUpdate();
  Step(Engine::Time::deltaTime());
}

void UI_Tick::FindLabel() {
  if (!m_label) m_label = GetComponent<Engine::UILabel>();
  if (!m_text) m_text = GetComponent<Engine::Text>();
}

void UI_Tick::Reset() {
  FindLabel();
  m_current = m_direction == EDirection::COUNT_UP ? m_min : m_max;
  m_timer = 0;
  m_delayTimer = 0;
}

void UI_Tick::SetNumber(float inNumber, float inTimeToNumber) {
  FindLabel();
  m_max = inNumber;
  m_time = inTimeToNumber;
  // The value and the delay timer are kept, so counting goes on from the number reached. Counting
  // up from 50 with `m_min` 0 to a new 100 in 1 second runs at 100 a second and arrives after half
  // a second.
  m_timer = 0;
}

void UI_Tick::Step(float deltaTime) {
  if (m_delayTimer < m_delay) {
    m_delayTimer += deltaTime;
  } else if (m_timer < m_time) {
    m_timer += deltaTime;
    const float before = m_current;
    // `m_timer` counts up from 0, so this branch implies `m_time` above 0 and a valid division.
    const float step = (m_max - m_min) / m_time * deltaTime;
    m_current += m_direction == EDirection::COUNT_UP ? step : -step;
    // `std::clamp` needs ordered bounds, and `m_max` may lie below `m_min`; the step is then
    // negative and counting up moves down to `m_max`.
    m_current = std::clamp(m_current, std::min(m_min, m_max), std::max(m_min, m_max));
    // Reaching the target, not staying on it: a timer that falls short of `m_time` by rounding
    // counts one frame more on the target.
    if (m_current == m_max && before != m_max && m_min != m_max)
      PlaySound(true);
    else if (std::floor(m_current) != std::floor(before))
      PlaySound(false);
  }
  WriteLabel();
}

void UI_Tick::PlaySound(bool final) {
  switch (soundType) {
    case ESOUNDTYPE::New:
      CoreAudioManager::ExecuteEvent(gameObject(), final ? &onFinalTickAudio : &onTickAudio);
      break;
    case ESOUNDTYPE::GemTotal:
      final ? CoreAudioManager::PlayGemTickFinal() : CoreAudioManager::PlayGemTick();
      break;
    case ESOUNDTYPE::Bonus:
      final ? CoreAudioManager::PlayGemTickBonusFinal() : CoreAudioManager::PlayGemTickBonus();
      break;
    case ESOUNDTYPE::None:
      break;
  }
}

void UI_Tick::WriteLabel() {
  if (!m_label && !m_text) return;
  const auto number = static_cast<int32_t>(std::floor(m_current));
  // `written_` lets the first 0 through, which equals the initial `shownNumber_`.
  if (written_ && number == shownNumber_) return;
  const std::string shown = SharedUtils::FormatNumber(number);
  if (m_label) m_label->text = shown;
  if (m_text) m_text->SetText(shown);
  shownNumber_ = number;
  written_ = true;
}
