#pragma once
// The conditional-event manager, least form: the re-checks asked for, with their delays.
#include <vector>

class ConditionalEventManager {
 public:
  static void CheckConditionals(float delaySeconds) { requests_.push_back(delaySeconds); }
  static std::vector<float>& Requests() { return requests_; }

 private:
  inline static std::vector<float> requests_;
};
