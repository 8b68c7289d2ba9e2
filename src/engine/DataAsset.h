#pragma once
// Base of the program's data assets: records of fields that a bundle's data record fills through
// the class's member table. A data asset class declares KVRT_TYPE (base DataAsset) and
// KVRT_MEMBERS, and registers itself with KVRT_BUNDLE_DATA_ASSET (engine/BundleTypes.h).
// Threads: main thread only.
#include "engine/Asset.h"

namespace Engine {

class DataAsset : public Asset {
  KVRT_TYPE(DataAsset, Object, "Engine.DataAsset")

 public:
  DataAsset() = default;
  DataAsset(const DataAsset&) = default;
  ~DataAsset() override = default;
};

}  // namespace Engine
