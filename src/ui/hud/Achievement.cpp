#include "ui/hud/Achievement.h"

#include "net/XtReader.h"
#include "util/InvariantNumber.h"

namespace {

const std::string& Take(const std::vector<std::string>& elements, size_t& index) {
  if (index >= elements.size()) throw XtReadError("an achievement record ends early");
  return elements[index++];
}

}  // namespace

Achievement::Achievement(const std::vector<std::string>& elements, size_t& index) {
  defId = Take(elements, index);
  progress = Invariant::ParseInt32(Take(elements, index));
  timesCompleted = Invariant::ParseInt32(Take(elements, index));
  rewardCollected = Take(elements, index) == "1";
  completionTimeMs = Invariant::ParseInt64(Take(elements, index));
}
