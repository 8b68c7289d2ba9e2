#pragma once
// A drawn animal, least form: the six look rebuilds an appearance record asks for. Each rebuild
// is recorded by name, in call order, until the actor's own drawing exists.
#include <string>
#include <vector>

class ActorBase {
 public:
  virtual ~ActorBase() = default;
  virtual void UpdateColorsFromInfo() { calls.emplace_back("UpdateColorsFromInfo"); }
  virtual void UpdateEyesFromInfo() { calls.emplace_back("UpdateEyesFromInfo"); }
  virtual void UpdatePatternFromInfo() { calls.emplace_back("UpdatePatternFromInfo"); }
  virtual void UpdateAccessoriesFromInfo() { calls.emplace_back("UpdateAccessoriesFromInfo"); }
  virtual void UpdateEffectStateFromInfo() { calls.emplace_back("UpdateEffectStateFromInfo"); }
  virtual void UpdateExtraOptionsFromInfo() { calls.emplace_back("UpdateExtraOptionsFromInfo"); }

  std::vector<std::string> calls;
};
