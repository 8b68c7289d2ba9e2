#include "ui/stores/StoreWindowHooks.h"

#include "core/routines/GCR.h"
#include "ui/stores/UI_Window_ItemHighlight.h"
#include "ui/stores/UI_Window_Upsell.h"
#include "util/SharedUtils.h"

void InstallStoreWindowHooks() {
  auto& env = SharedUtils::GameEnv();
  env.setupGemUpsell = [](KVRTWindow* window) {
    auto* upsell = dynamic_cast<UI_Window_Upsell*>(window);
    GCR* runner = GCR::instance();
    if (!upsell || !runner) return;
    runner->StartCoroutine(
        upsell->Setup(UI_Window_Upsell::ETYPE::CREATEACCOUNT, UI_Window_Upsell::ECreateAccountFocus::GEMBONUS));
  };
  env.openItemHighlight = [](const std::string& defID, const std::string& message) {
    UI_Window_ItemHighlight::OpenWindow(defID, message, nullptr, "", "", "");
  };
}
