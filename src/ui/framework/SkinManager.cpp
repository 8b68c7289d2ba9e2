/*
 * Paints a widget in one colour of a scheme held by the manager. The two enumeration checks come
 * before the manager lookup, so a bad value is logged even when no manager exists.
 */
#include "ui/framework/SkinManager.h"

#include "core/logging/Dbg.h"
#include "engine/WidgetKit.h"

void SkinManager::SetColor(Engine::UIWidget* inWidget, EScheme inScheme, EType inType) {
  const auto scheme = static_cast<int32_t>(inScheme);
  if (scheme < 0 || scheme > 4) {
    Dbg::LogError("Scheme not supported");
    return;
  }
  if (inType != EType::LABEL && inType != EType::BACKGROUND) {
    Dbg::LogError("Type not supported");
    return;
  }
  SkinManager* manager = instance();
  if (inWidget == nullptr || manager == nullptr) return;
  const auto index = static_cast<size_t>(scheme);
  // With three schemes filled, index 3 stops here.
  if (index >= manager->schemeInfos.size()) return;
  const SchemeInfo& info = manager->schemeInfos[index];
  inWidget->color = inType == EType::LABEL ? info.label : info.background;
}
