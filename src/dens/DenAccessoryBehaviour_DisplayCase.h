#pragma once
// The den item behaviour of a display case, least form: its display-case record and the names
// asked of its in-world label, in order.
#include <memory>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"

class DisplayCaseItemInfo;

class DenAccessoryBehaviour_DisplayCase : public SceneBehaviour {
  KVRT_TYPE(DenAccessoryBehaviour_DisplayCase, SceneBehaviour, "DenAccessoryBehaviour_DisplayCase")

 public:
  DenAccessoryBehaviour_DisplayCase() = default;
  DenAccessoryBehaviour_DisplayCase(const DenAccessoryBehaviour_DisplayCase& other) = default;

  // The in-world label's name (the engine's SetName names the component).
  void SetCaseName(const std::string& name) { names.push_back(name); }

  std::shared_ptr<DisplayCaseItemInfo> displayCaseItemInfo;
  std::vector<std::string> names;
};
