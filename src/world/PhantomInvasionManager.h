#pragma once
// The phantom invasion's manager, least form: the node graph it last received (`SetNodes`, from a
// test or the fake server's stand-in); `GetInvasionData` answers at once from it, or keeps the
// callback until `SetNodes` comes (all kept callbacks in order), counting the requests it would
// have sent. No status request, reply, rift or invasion state of its own.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct InvasionGraphNode {
  int32_t id = 0;
  std::string owningLevelId;
  bool isUnderAttack = false;
  float currentProgress = 0;
  bool isComplete() const { return currentProgress >= 1 || currentProgress <= -1; }
};

class PhantomInvasionManager {
 public:
  using Nodes = std::map<int32_t, InvasionGraphNode>;
  using Callback = std::function<void(const Nodes&)>;

  static PhantomInvasionManager& Instance() {
    static PhantomInvasionManager manager;
    return manager;
  }

  void GetInvasionData(Callback callback) {
    if (cached_) {
      callback(*cached_);
      return;
    }
    if (queued_.empty()) ++statusRequests;
    queued_.push_back(std::move(callback));
  }
  void SetNodes(Nodes nodes) {
    cached_ = std::move(nodes);
    std::vector<Callback> queued;
    queued.swap(queued_);
    for (Callback& callback : queued) callback(*cached_);
  }
  void Reset() {
    cached_.reset();
    queued_.clear();
    statusRequests = 0;
  }

  int statusRequests = 0;

 private:
  std::optional<Nodes> cached_;
  std::vector<Callback> queued_;
};
