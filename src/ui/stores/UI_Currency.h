#pragma once
// The HUD's currency bar, least form: it shows the player's gems and sapphires in its two kit
// labels (rewritten in the frames the balances change), and records its hides, counted, with
// whether it is on (`currencyOn`).
#include <cstdint>
#include <optional>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class UILabel;
}

class UI_Currency : public SceneBehaviour {
  KVRT_TYPE(UI_Currency, SceneBehaviour, "UI_Currency")
  KVRT_MEMBERS(UI_Currency)

 public:
  UI_Currency() = default;
  UI_Currency(const UI_Currency& other)
      : SceneBehaviour(other), labelGems(other.labelGems), labelSapphires(other.labelSapphires) {}
  Engine::Ref<Engine::UILabel> labelGems, labelSapphires;
  void HideCurrency() {
    ++hides;
    currencyOn = false;
  }
  // Writes the balances into the labels.
  void Refresh();
  bool currencyOn = false;
  int32_t hides = 0;

 protected:
  void Update() override;

 private:
  std::optional<int32_t> shownGems_, shownSapphires_;
};
