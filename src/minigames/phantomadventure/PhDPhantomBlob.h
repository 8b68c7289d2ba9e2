#pragma once
// A phantom blob that eats paint seeds and spins the prize wheel, least form: it records the meals
// started (`DoEatRoutine`) and every prize reply handed to it (`OnPrizeSpinResults`), in order.
// No proximity button, challenge callback, timeline, wheel, prize look-up or gift popup wait.
#include <cstdint>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"

namespace MiniGames::PhD {

class PhDPhantomBlob : public SceneBehaviour {
  KVRT_TYPE(PhDPhantomBlob, SceneBehaviour, "MiniGames.PhD.PhDPhantomBlob")
  KVRT_MEMBERS(PhDPhantomBlob)

 public:
  PhDPhantomBlob() = default;
  PhDPhantomBlob(const PhDPhantomBlob& other) : SceneBehaviour(other) {}

  int32_t meals = 0;
  std::vector<std::vector<std::string>> prizeReplies;

  void DoEatRoutine() { ++meals; }
  void OnPrizeSpinResults(const std::vector<std::string>& list) { prizeReplies.push_back(list); }
};

}  // namespace MiniGames::PhD
