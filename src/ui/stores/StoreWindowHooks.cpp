/*
 * Plugs store windows and the ads manager into two tables of callbacks held by SharedUtils,
 * through which the buying helpers reach them. The upsell and ad callbacks look up their runner or
 * manager when called, not at installation, so one created or destroyed later is still handled.
 */
#include "ui/stores/StoreWindowHooks.h"

#include "core/routines/GCR.h"
#include "ui/stores/UI_Window_ItemHighlight.h"
#include "ui/stores/ads/AdsManager.h"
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
  auto& account = SharedUtils::AccountEnv();
  account.isAdAvailable = [](AdPlacementType placement) {
    const AdsManager* ads = AdsManager::instance();
    return ads && ads->IsAdAvailable(placement);
  };
  account.showAd = [](AdPlacementType placement, std::function<void(bool)> done) {
    AdsManager* ads = AdsManager::instance();
    if (!ads) {
      // The caller gets its answer at once, so a flow that waits for the callback does not hang.
      if (done) done(false);
      return;
    }
    ads->ShowAd(placement, [done = std::move(done)](bool success, AdPlacementType) {
      if (done) done(success);
    });
  };
  env.openItemHighlight = [](const std::string& defID, const std::string& message) {
    UI_Window_ItemHighlight::OpenWindow(defID, message, nullptr, "", "", "");
  };
}
