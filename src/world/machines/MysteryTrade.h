#pragma once
// The mystery trade station: its shelf shows one package per gift waiting, its clock hand the
// time to the next exchange round and its arrows spin when a round turns over (then it asks for
// the counts again, "mtgi"). Rounds last global "94853" minutes on the production tier, "94854"
// elsewhere, and start 15 s after each multiple of the interval on the device clock in UTC; an
// interval below one minute freezes the clock and asks for no rounds. With global "94730" off
// the station only shows "coming soon". Threads: main thread only.
#include <cstdint>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class MysteryTradeClaimItemMessage;
class MysteryTradeGetItemsMessage;
namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

class MysteryTrade : public SceneBehaviour {
  KVRT_TYPE(MysteryTrade, SceneBehaviour, "MysteryTrade")
  KVRT_MEMBERS(MysteryTrade)

 public:
  static constexpr const char* kFeatureOn = "94730";
  static constexpr const char* kIntervalProduction = "94853";
  static constexpr const char* kIntervalOther = "94854";
  static constexpr int32_t kRoundOffsetSeconds = 15;

  MysteryTrade() = default;
  MysteryTrade(const MysteryTrade& other);

  Engine::Ref<Engine::GameObject> pendingItemUI, buttonObject, comingSoonObject;
  std::vector<Engine::Ref<Engine::GameObject>> packages;
  Engine::Ref<Engine::Transform> clockHand, arrowLeft, arrowRight;

  static int32_t GiftCount() { return giftCount_; }
  static int32_t ShippedCount() { return shippedCount_; }
  static void ItemSubmitted() { ++shippedCount_; }
  static void ResetCounts() { giftCount_ = shippedCount_ = 0; }

  int32_t swapInterval() const { return swapInterval_; }
  float timeUntilNextSwap() const { return timeUntilNextSwap_; }
  // The seconds from `nowUtc` to the next round for an interval of `minutes` (at least 1).
  static float SecondsToNextRound(int64_t nowUtcTicks, int32_t minutes);

  void OnBtnClicked_OpenWindow();
  void OnListReply(MysteryTradeGetItemsMessage& message);
  void OnClaimReply(MysteryTradeClaimItemMessage& message);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetClockHand();
  void SpinArrow(const Engine::Ref<Engine::Transform>& arrow);

  int32_t swapInterval_ = 0;
  float timeUntilNextSwap_ = 0;
  bool clockRuns_ = false;
  bool listening_ = false;
  inline static int32_t giftCount_ = 0;
  inline static int32_t shippedCount_ = 0;
};
