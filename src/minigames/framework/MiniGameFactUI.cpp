/*
 * Steps through a game's facts, one per call. ShowNextFact fills the list on first use, shows the
 * fact at the current index and then moves the index on. ShowFact writes the text at once, but the
 * picture comes later through a load callback that ends in ShowImage. The index and the list live
 * in the widget, so they carry over from one showing to the next.
 */
#include "minigames/framework/MiniGameFactUI.h"

#include <span>

#include "content/BundleManager.h"
#include "data/charts/AnalyticsChartData.h"
#include "data/charts/FactsChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/MiniGameChartData.h"
#include "data/defs/BaseDef.h"
#include "data/features/BookDefs.h"
#include "data/features/MiniGameDefs.h"
#include "engine/Texture.h"
#include "engine/WidgetKit.h"
#include "minigames/framework/MiniGameBase.h"
#include "minigames/framework/MiniGameUserData.h"
#include "net/analytics/AnalyticsManager.h"
#include "util/SharedUtils.h"

namespace MiniGames {

void MiniGameFactUI::Initialize() {
  const ::MiniGameBase* game = ::MiniGameBase::baseInstance;
  // Returning before the flag is set lets a later ShowNextFact try again once a game is live. With
  // a game but no def, the flag is still set and the list is not looked up again.
  if (!game) return;
  if (BaseDef::isValidDefID(game->miniGameID))
    if (const auto def = MiniGameChartData::GetDefWithDefID(game->miniGameID, false)) {
      // The widget takes its own copy, so shuffling leaves the order in the def alone.
      factsChartIDList = def->factsIDs;
      if (randomizeFacts) SharedUtils::ShuffleArray(std::span<std::string>(factsChartIDList));
      nextFactIndex = 0;
    }
  _initialized = true;
}

void MiniGameFactUI::ShowNextFact() {
  if (!_initialized) Initialize();
  if (factsChartIDList.empty()) return;
  // The index is a public field and may hold anything, so a value outside the list restarts at the
  // first fact.
  if (nextFactIndex < 0 || static_cast<size_t>(nextFactIndex) >= factsChartIDList.size()) nextFactIndex = 0;
  ShowFact(nextFactIndex);
  // With three facts the index runs 0, 1, 2 and back to 0.
  nextFactIndex = static_cast<size_t>(nextFactIndex) + 1 >= factsChartIDList.size() ? 0 : nextFactIndex + 1;
}

void MiniGameFactUI::ShowFact(int32_t inFactIndex) {
  // The old picture goes first: the new one arrives later or not at all, and would otherwise leave
  // the previous fact's picture beside the new text.
  if (factImage) factImage->SetMainTexture(nullptr);
  if (inFactIndex < 0 || static_cast<size_t>(inFactIndex) >= factsChartIDList.size()) return;
  const auto fact = FactsChartData::GetDefWithDefID(factsChartIDList[static_cast<size_t>(inFactIndex)]);
  if (!fact) return;
  if (fact->HasUserVar() && !MiniGameUserData::Shared::GetUserDataBit(*fact->userVarRef, fact->userVarBit))
    MiniGameUserData::Shared::SetUserData(*fact->userVarRef, fact->userVarBit, true);
  if (AnalyticsManager* analytics = AnalyticsManager::instance()) {
    const auto event = AnalyticsChartData::HasInstance() ? AnalyticsChartData::GetDefWithDefID("17464", false) : nullptr;
    analytics->KVEvent(event.get(), fact->defName);
  }
  if (factDescription) factDescription->text = LocalizationChartData::Get(fact->fact);
  if (fact->imageBundleIDs.empty() || !BundleManager::instance()) return;
  // The callback holds a Ref to the widget, not a bare pointer, and does nothing if the widget is
  // gone when the picture arrives.
  StartCoroutine(BundleManager::instance()->LoadBundledAsset<Engine::Texture>(
      fact->imageBundleIDs.front(),
      [self = Engine::Ref<MiniGameFactUI>(this), inFactIndex](Engine::Texture* texture) {
        if (MiniGameFactUI* ui = self.get()) ui->OnImageLoaded(inFactIndex, texture);
      },
      BundleLoadType::LoadAsset, BundleQueue::UI, AssetQualityLevel::Low));
}

void MiniGameFactUI::ShowImage(Engine::Texture* texture) {
  if (factImage) factImage->SetMainTexture(texture);
}

void MiniGameFactUI::OnImageLoaded(int32_t /*inFactIndex*/, Engine::Texture* texture) { ShowImage(texture); }

// Only the picture is dropped. The list and index stay, so the next showing goes on with the
// following fact.
void MiniGameFactUI::OnDisable() {
  if (factImage) factImage->SetMainTexture(nullptr);
}

}  // namespace MiniGames
