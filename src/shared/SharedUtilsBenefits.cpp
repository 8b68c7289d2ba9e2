// The membership benefit lines of the membership windows.
#include <string>
#include <vector>

#include "core/routines/WaitController.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/MiniGameBalanceChartData.h"
#include "data/charts/PrizeChestChartData.h"
#include "data/catalogue/PrizeChestDef.h"
#include "data/defs/BaseDef.h"
#include "data/defs/ListDef.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitLayout.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"

namespace {

// Turns a chart list into text lines and fills a UI table with them. BenefitLines gathers the
// texts, SpawnMembershipBenefits empties the table and has SpawnBenefit make an object for each
// text, and the layout follows in two delayed steps. The highlighted line is found by comparing
// finished texts, not ids, so the two must be equal in full.
std::vector<std::string> BenefitLines(bool leaveOut, bool benefitsList) {
  std::vector<std::string> lines;
  const auto list = ListChartData::GetDefWithDefID(benefitsList ? "37775" : "59159", true);
  if (list) {
    for (const std::string& id : list->refs) {
      if (leaveOut && id == "38599") continue;
      std::string text = LocalizationChartData::GetString(id);
      // The chest's sapphire count is put before the text: 500 sapphires and the text "a month"
      // would read "500 a month". Without the chest def the number is 0.
      if (benefitsList && id == "38159") {
        const auto chest = PrizeChestChartData::GetDefWithDefID("33101", true);
        text = Invariant::ToString(chest ? chest->sapphires : 0) + " " + text;
      }
      lines.push_back(std::move(text));
    }
  }
  // Added after the list's lines and even when the list is missing, but only from 2 games up; 0 or
  // 1 gives no line.
  const int32_t games = MiniGameBalanceChartData::GetIntWithDefID("38984", 0);
  if (games > 1) lines.push_back(LocalizationChartData::Format("39023", {games}));
  return lines;
}

}  // namespace

void SharedUtils::SpawnMembershipBenefits(Engine::UITable* table, const Engine::GameObject* lineTemplate,
                                          int32_t maxLabelHeight, bool leaveOut, bool benefitsList,
                                          const std::string& highlightTextID) {
  if (!table) return;
  DestroyChildren(table->transform());
  // An invalid id leaves this empty, and the loop takes empty as no highlight, so a blank line is
  // not picked by accident.
  const std::string highlighted =
      BaseDef::isValidDefID(highlightTextID) ? LocalizationChartData::GetString(highlightTextID) : std::string();
  for (const std::string& line : BenefitLines(leaveOut, benefitsList))
    SpawnBenefit(line, table, lineTemplate, maxLabelHeight, !highlighted.empty() && line == highlighted);
  // The table and the scroll view may be destroyed during the waits, so both are held by Ref and
  // tested again before use. The scroll position is reset three frames after Reposition, because
  // it depends on the new layout.
  Engine::Ref<Engine::UITable> ref(table);
  OV::Waiters::WaitController::DoAfterFrames(3, [ref] {
    Engine::UITable* laidOut = ref.get();
    if (!laidOut) return;
    laidOut->Reposition();
    Engine::Ref<Engine::UIScrollView> scroll(laidOut->gameObject()->GetComponent<Engine::UIScrollView>());
    if (!scroll.get()) return;
    OV::Waiters::WaitController::DoAfterFrames(3, [scroll] {
      if (Engine::UIScrollView* view = scroll.get()) view->ResetPosition();
    });
  });
}

void SharedUtils::SpawnBenefit(const std::string& text, Engine::UITable* table, const Engine::GameObject* lineTemplate,
                               int32_t maxLabelHeight, bool highlight) {
  Engine::GameObject* line = Instance(lineTemplate);
  if (!line || !table) return;
  Engine::Transform* transform = line->transform();
  transform->SetParent(table->transform());
  // Set after the parent, since local values are relative to it; this discards any offset, scale
  // or turn of the template.
  transform->SetLocalPosition(Engine::Vector3::zero());
  transform->SetLocalScale(Engine::Vector3::one());
  transform->SetLocalRotation(Engine::Quaternion::identity());
  Engine::UILabel* label = line->GetComponentInChildren<Engine::UILabel>(false);
  if (label) {
    label->text = text;
    // With a limit of 40, a label 56 high is set to 40 and its text shrinks to fit, while one
    // exactly 40 high keeps its own overflow mode.
    if (label->height > maxLabelHeight) {
      label->overflowMethod = Engine::UILabel::Overflow::ShrinkContent;
      label->height = maxLabelHeight;
    }
  }
  if (!highlight) return;
  // The highlighted line goes to the top whatever its place in the list.
  transform->SetAsFirstSibling();
  for (Engine::UITweener* tween : line->GetComponentsInChildren<Engine::UITweener>(true)) tween->SetEnabled(true);
  if (label) {
    label->color = Engine::Color::white();
    label->applyGradient = false;
  }
  if (auto* sprite = line->GetComponentInChildren<Engine::UISprite>(false)) sprite->color = SetColor(255, 122, 0);
}
