#pragma once
// The A/B tests the player takes part in: the log-in hands over the defs of the A/B test chart
// it names, in reply order. The new first-play test follows the game's switch instead.
#include <memory>
#include <string>
#include <vector>

class BaseDef;

class ABTestManager {
 public:
  static void SetAvailableABTests(const std::vector<std::shared_ptr<BaseDef>>& tests) { availableTests_ = tests; }
  static const std::vector<std::shared_ptr<BaseDef>>& AvailableABTests() { return availableTests_; }
  static bool EligibleForTest(const BaseDef& def);
  // Looks the def up in the A/B test chart; an unknown id is logged and answers false.
  static bool EligibleForTest(const std::string& defId);

 private:
  inline static std::vector<std::shared_ptr<BaseDef>> availableTests_;
};
