/*
 * Records what happens to keys and turns them into gems held by one counter. ConvertKey reaches
 * that counter through its static instance, which Awake sets and OnDestroy clears. Without an
 * instance, GemsEarned gives 0, while Clear and AddGems log an error and change nothing.
 */
#include "minigames/treasuregrid/TreasureHuntKey.h"

#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "minigames/treasuregrid/TreasureHuntsAudio.h"
#include "model/ItemInfo.h"
#include "core/CoreSceneBehaviourExtensions.h"

namespace MiniGames::TreasureHunts {

Engine::MemberTable TreasureHuntKey::MakeMemberTable() {
  return Engine::MemberTableBuilder<TreasureHuntKey>("MiniGames.TreasureHunts.TreasureHuntKey")
      .Field("keyModel", &TreasureHuntKey::keyModel)
      .Build();
}
KVRT_BUNDLE_COMPONENT(TreasureHuntKey);

Engine::MemberTable TreasureHuntGemCounter::MakeMemberTable() {
  return Engine::MemberTableBuilder<TreasureHuntGemCounter>("MiniGames.TreasureHunts.TreasureHuntGemCounter").Build();
}
KVRT_BUNDLE_COMPONENT(TreasureHuntGemCounter);

Engine::MemberTable TreasureHuntSummaryItem::MakeMemberTable() {
  return Engine::MemberTableBuilder<TreasureHuntSummaryItem>("MiniGames.TreasureHunts.TreasureHuntSummaryItem").Build();
}
KVRT_BUNDLE_COMPONENT(TreasureHuntSummaryItem);

void TreasureHuntKey::ResetKey() {
  ++resets;
  isStolen = false;
  if (!keyModel) return;
  // The parent is set first because the position and scale below are relative to it.
  keyModel->SetParent(transform(), false);
  keyModel->SetLocalPosition({0, 0, 0});
  keyModel->SetLocalScale({1, 1, 1});
  keyModel->gameObject()->SetActive(false);
}

void TreasureHuntKey::ShowKey() {
  ++shows;
  if (keyModel) keyModel->gameObject()->SetActive(true);
}

void TreasureHuntKey::ConvertKey(int32_t gems) {
  // Recorded at once, while the total changes only after the wait: GemsEarned read right after
  // ConvertKey(5) does not yet include the 5.
  conversions.push_back(gems);
  CoreSceneBehaviourExtensions::DoAfterWait(this, kConversionSeconds, [gems] {
    TreasureHuntsAudio::PlayEarnedGems();
    TreasureHuntGemCounter::AddGems(gems);
  });
}

int32_t TreasureHuntGemCounter::GemsEarned() {
  const TreasureHuntGemCounter* counter = instance();
  return counter ? counter->total : 0;
}

void TreasureHuntGemCounter::Clear() {
  TreasureHuntGemCounter* counter = instance();
  if (!counter) {
    Dbg::LogError("Tried to reset gem counter when a counter doesn't exist!");
    return;
  }
  // Only the total restarts; the list of amounts is kept. AddGems(5), Clear, then AddGems(3)
  // leaves a total of 3 and a list of 5, 3.
  counter->total = 0;
}

void TreasureHuntGemCounter::AddGems(int32_t amount) {
  TreasureHuntGemCounter* counter = instance();
  if (!counter) {
    Dbg::LogError("Tried to add gems to gem counter when a counter doesn't exist!");
    return;
  }
  counter->total += amount;
  counter->added.push_back(amount);
}

}  // namespace MiniGames::TreasureHunts
