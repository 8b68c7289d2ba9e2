#pragma once
// The pack manager, least form: the local player's pack and the packs known by id.
// AssignPack makes a pack the local player's, caches it and gives the local player its crest.
#include <cstdint>
#include <map>
#include <memory>

struct PackInfo;

class PackManager {
 public:
  static void AssignPack(const std::shared_ptr<PackInfo>& pack);
  // The local player's pack; none before AssignPack.
  static std::shared_ptr<PackInfo> MyPack() { return myPack_; }
  static bool inPack() { return myPack_ != nullptr; }
  // A pack seen before; none otherwise.
  static std::shared_ptr<PackInfo> GetPack(int32_t packId);
  static void Clear();
  // Whether packs are on; the full avatar reply "ag" carries pack fields only then.
  inline static bool packsEnabled = false;

 private:
  inline static std::shared_ptr<PackInfo> myPack_;
  inline static std::map<int32_t, std::shared_ptr<PackInfo>> packs_;
};
