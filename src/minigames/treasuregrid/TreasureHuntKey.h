#pragma once
// The treasure grid's keys, gem counter and summary items, least form: a key's stolen flag, its
// resets, shows and conversions (the gems reach the counter 1 s after `ConvertKey`, with the
// earned-gems sound); the counter's total and every amount added; a summary item's record. No
// model turns or shrinks, no floating or rolling text, no item model or crystal image is built.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class ItemInfo;

namespace Engine {
class Transform;
}  // namespace Engine

namespace MiniGames::TreasureHunts {

class TreasureHuntKey : public SceneBehaviour {
  KVRT_TYPE(TreasureHuntKey, SceneBehaviour, "MiniGames.TreasureHunts.TreasureHuntKey")
  KVRT_MEMBERS(TreasureHuntKey)

 public:
  static constexpr float kConversionSeconds = 1.0f;

  TreasureHuntKey() = default;
  TreasureHuntKey(const TreasureHuntKey& other) : SceneBehaviour(other), keyModel(other.keyModel) {}

  Engine::Ref<Engine::Transform> keyModel;
  bool isStolen = false;

  // Recordings.
  int32_t resets = 0;
  int32_t shows = 0;
  std::vector<int32_t> conversions;

  // The model back under the key at local zero with unit scale, hidden; no longer stolen.
  void ResetKey();
  void ShowKey();
  void ConvertKey(int32_t gems);
};

class TreasureHuntGemCounter : public SceneBehaviour {
  KVRT_TYPE(TreasureHuntGemCounter, SceneBehaviour, "MiniGames.TreasureHunts.TreasureHuntGemCounter")
  KVRT_MEMBERS(TreasureHuntGemCounter)

 public:
  TreasureHuntGemCounter() = default;
  TreasureHuntGemCounter(const TreasureHuntGemCounter& other) : SceneBehaviour(other) {}

  static TreasureHuntGemCounter* instance() { return instance_.get(); }
  // The total; 0 without a counter.
  static int32_t GemsEarned();
  static void Clear();
  static void AddGems(int32_t amount);

  int32_t total = 0;
  std::vector<int32_t> added;  // every amount, in order

 protected:
  void Awake() override { instance_ = this; }
  void OnDestroy() override {
    if (instance_.get() == this) instance_ = nullptr;
  }

 private:
  inline static Engine::Ref<TreasureHuntGemCounter> instance_;
};

class TreasureHuntSummaryItem : public SceneBehaviour {
  KVRT_TYPE(TreasureHuntSummaryItem, SceneBehaviour, "MiniGames.TreasureHunts.TreasureHuntSummaryItem")
  KVRT_MEMBERS(TreasureHuntSummaryItem)

 public:
  TreasureHuntSummaryItem() = default;
  TreasureHuntSummaryItem(const TreasureHuntSummaryItem& other) : SceneBehaviour(other), item(other.item) {}

  std::shared_ptr<ItemInfo> item;
  void Initialize(std::shared_ptr<ItemInfo> record) { item = std::move(record); }
};

}  // namespace MiniGames::TreasureHunts
