/*
 * Connects a wheel's swatch buttons to the avatar customizer. At start each matching child button
 * gets a click listener carrying its colour def id; a click resolves that id in the colour chart
 * and hands the colour to the setter chosen by `colorType`.
 */
#include "ui/customize/UIColorWheel.h"

#include "core/logging/Dbg.h"
#include "data/charts/ColorChartData.h"
#include "data/defs/ColorDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "ui/customize/UI_AvatarCustomizer.h"

Engine::MemberTable UIColorWheel::MakeMemberTable() {
  return Engine::MemberTableBuilder<UIColorWheel>("QXL.UI.UIColorWheel")
      .Field("colorType", &UIColorWheel::colorType)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UIColorWheel);

void UIColorWheel::MStart() {
  ManagedBehaviour::MStart();
  static constexpr std::string_view kPrefix = "Color_";
  for (Engine::UIButton* button : gameObject()->GetComponentsInChildren<Engine::UIButton>(true)) {
    const std::string& name = button->gameObject()->name();
    if (name.rfind(kPrefix, 0) != 0) continue;
    // The id is cut out once, here: a button named "Color_42" picks "42". The wheel is checked
    // again at click time because the button may outlive it.
    button->onClick.Add([self = Engine::Ref<UIColorWheel>(this), id = name.substr(kPrefix.size())] {
      if (UIColorWheel* wheel = self.get()) wheel->Pick(id);
    });
  }
}

void UIColorWheel::Pick(const std::string& colorDefId) {
  const auto color = ColorChartData::GetDefWithDefID(colorDefId, false);
  UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance();
  if (!color) {
    Dbg::LogError("UIColorWheel: no colour " + colorDefId);
    return;
  }
  // Recorded before the customizer check, so a known colour counts as picked even with no
  // customizer open.
  picks.push_back(colorDefId);
  if (!customizer) return;
  switch (colorType) {
    case ColorType::Body1:
      customizer->SetBodyColor1(*color);
      break;
    case ColorType::Body2:
      customizer->SetBodyColor2(*color);
      break;
    case ColorType::Eyes:
      customizer->SetEyeColor(*color);
      break;
    case ColorType::Pattern:
      customizer->SetPatternColor(*color);
      break;
  }
}
