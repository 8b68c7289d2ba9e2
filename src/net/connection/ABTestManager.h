#pragma once
// The A/B tests the server makes available, least form: the log-in hands over the defs of the
// A/B test chart it names, in reply order; SetAvailableABTests keeps a copy of the list.
#include <memory>
#include <vector>

class BaseDef;

class ABTestManager {
 public:
  static void SetAvailableABTests(const std::vector<std::shared_ptr<BaseDef>>& tests) { availableTests_ = tests; }
  static const std::vector<std::shared_ptr<BaseDef>>& AvailableABTests() { return availableTests_; }

 private:
  inline static std::vector<std::shared_ptr<BaseDef>> availableTests_;
};
