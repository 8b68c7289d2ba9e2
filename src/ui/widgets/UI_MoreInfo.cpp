/*
 * Runs an info bubble and fills labels with localised text. MAwake hides the bubble and calls
 * Setup if the scene gave a valid id; otherwise the owner calls Setup. Pressing and releasing then
 * play tween groups 22 and 23 on this object, and Hide returns the bubble to its initial hidden
 * state without a tween.
 */
#include "ui/widgets/UI_MoreInfo.h"

#include "data/charts/LocalizationChartData.h"
#include "data/defs/BaseDef.h"
#include "engine/CanvasGraphic.h"
#include "engine/GameObject.h"
#include "engine/WidgetKit.h"
#include "model/UserInfoMe.h"
#include "ui/framework/UIUtils.h"
#include "util/SharedUtils.h"

namespace {

constexpr const char* kKeysHintVar = "20515";
constexpr int32_t kKeysHintBit = 12;

Engine::GameObject* Bubble(const Engine::Ref<Engine::UITweener>& tween) { return tween ? tween->gameObject() : nullptr; }

}  // namespace

void UI_MoreInfo::MAwake() {
  ManagedBehaviour::MAwake();
  if (Engine::GameObject* bubble = Bubble(tween)) {
    bubble->SetActive(false);
    bubble->transform()->SetLocalScale(Engine::Vector3::zero());
  }
  if (BaseDef::isValidDefID(localizationDefID)) Setup(localizationDefID);
}

void UI_MoreInfo::Setup(const std::string& inLocalizationDefID) {
  if (auto* own = GetComponent<Engine::UIPanel>()) {
    Engine::Transform* parent = transform()->parent();
    // The extra 1 keeps the bubble above the parent panel even with no additional depth: a parent
    // at 10 and an additional depth of 2 give 13.
    if (auto* above = parent ? parent->gameObject()->GetComponentInParent<Engine::UIPanel>() : nullptr)
      own->depth = above->depth + additionalDepth + 1;
  }
  if (label) label->text = LocalizationChartData::GetString(inLocalizationDefID);
  if (spriteBG) {
    using P = Engine::UIWidget::Pivot;
    // The pivot is the corner opposite the one named by the type, so the background grows towards
    // the named corner when its size is set below.
    switch (type) {
      case Type::BOTLEFT: spriteBG->pivot = P::TopRight; break;
      case Type::BOTRIGHT: spriteBG->pivot = P::TopLeft; break;
      case Type::TOPLEFT: spriteBG->pivot = P::BottomRight; break;
      case Type::TOPRIGHT: spriteBG->pivot = P::BottomLeft; break;
    }
    if (label) {
      // The size is read after the text has been assigned. A label of 200 by 40 gives a background
      // of 310 by 120.
      spriteBG->width = label->width + 110;
      spriteBG->height = label->height + 80;
    }
  }
  PositionText();
  if (buttonInfo) SharedUtils::SetActiveUI(buttonInfo->gameObject(), true);
  if (specialType == SpecialType::TREASUREHUNTKEYS && groupFocus)
    SharedUtils::SetActiveUI(groupFocus.get(), !UserInfo::Me::GetUserVarBit(kKeysHintVar, kKeysHintBit));
}

void UI_MoreInfo::PositionText() {
  if (!label) return;
  label->anchored = true;
  // Right and top offsets are negative because they point inwards: the text is inset by 50 at the
  // sides and 30 at the top and bottom.
  label->leftAnchorOffset = 50;
  label->rightAnchorOffset = -50;
  label->topAnchorOffset = -30;
  label->bottomAnchorOffset = 30;
}

void UI_MoreInfo::OnInfoPressed() {
  // MAwake and Hide leave the bubble inactive, so it is activated before its opening tweens play.
  if (Engine::GameObject* bubble = Bubble(tween)) bubble->SetActive(true);
  UIUtils::PlayTweenGroup(gameObject(), 22, true, true);
}

void UI_MoreInfo::OnInfoReleased() {
  UIUtils::PlayTweenGroup(gameObject(), 23, true, true);
  if (specialType != SpecialType::TREASUREHUNTKEYS) return;
  UserInfo::Me::SetUserVar(kKeysHintVar, kKeysHintBit, true, false);
  // The marker is hidden here directly, as the stored bit is read only in Setup.
  if (groupFocus) SharedUtils::SetActiveUI(groupFocus.get(), false);
}

void UI_MoreInfo::Hide() {
  if (buttonInfo) SharedUtils::SetActiveUI(buttonInfo->gameObject(), false);
  if (Engine::GameObject* bubble = Bubble(tween)) {
    bubble->transform()->SetLocalScale(Engine::Vector3::zero());
    bubble->SetActive(false);
  }
}

void UI_Label_Localize::MStart() {
  ManagedBehaviour::MStart();
  if (label) label->text = LocalizationChartData::GetString(defId);
}

void UI_TextLocalization::MStart() {
  ManagedBehaviour::MStart();
  auto* text = GetComponent<Engine::Text>();
  if (!text) return;
  if (!localizationDefID.empty())
    text->SetText(LocalizationChartData::GetString(localizationDefID));
  else if (!systemLocalizationDefID.empty())
    text->SetText(LocalizationChartData::GetString(systemLocalizationDefID));
  else
    text->SetText("Text Unlocalized");
}
