/*
 * Keeps one process-wide store with two lists: constructors and the destructor maintain the live
 * one, while Adopt and Release maintain the owned one. The first adoption under a runtime
 * registers the store with it, so that the runtime's end frees what is owned.
 */
#include "engine/Asset.h"

#include <algorithm>

#include "engine/Runtime.h"

namespace Engine {

namespace {

// Owned assets live until destroyed or until the runtime that saw them made ends.
class AssetStore final : public FrameService {
 public:
  std::vector<Asset*> live;
  std::vector<std::unique_ptr<Asset>> owned;
  bool registered = false;

  void OnFrame() override {}
  void OnRuntimeDestroyed() override {
    registered = false;
    // The list is emptied before the assets die, so a destructor that calls back into the store
    // does not touch a vector in the middle of clearing.
    auto doomed = std::move(owned);
    owned.clear();
    doomed.clear();
  }
  void EnsureRegistered() {
    // Without a runtime the flag stays false, and the next Adopt tries again.
    if (registered || !Runtime::Exists()) return;
    Runtime::Current().AddFrameService(this);
    registered = true;
  }
};

AssetStore& Store() {
  static AssetStore* store = new AssetStore();  // never destroyed: assets may outlive statics
  return *store;
}

}  // namespace

Asset::Asset() { Store().live.push_back(this); }
Asset::Asset(std::string name) : Object(std::move(name)) { Store().live.push_back(this); }
Asset::Asset(const Asset& other) : Object(other) { Store().live.push_back(this); }

Asset::~Asset() {
  auto& live = Store().live;
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// Returns a copy, so destroying assets does not disturb a caller's loop over it.
std::vector<Asset*> Asset::All() { return Store().live; }

size_t Asset::OwnedCount() { return Store().owned.size(); }

void Asset::Adopt(std::unique_ptr<Asset> asset) {
  Store().EnsureRegistered();
  Store().owned.push_back(std::move(asset));
}

bool Asset::Release(Object* object) {
  auto& owned = Store().owned;
  auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == object; });
  if (it == owned.end()) return false;
  // Taken out of the list first, because the destructor may itself release other assets.
  std::unique_ptr<Asset> doomed = std::move(*it);
  owned.erase(it);
  doomed.reset();
  return true;
}

}  // namespace Engine
