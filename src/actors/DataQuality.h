#pragma once
// A data asset holding the high, medium and low quality variants of one model (any may be
// empty). Read by the model road, which picks a variant by quality level.
#include "engine/DataAsset.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class DataQuality final : public Engine::DataAsset {
  KVRT_TYPE(DataQuality, DataAsset, "DataQuality")
  KVRT_MEMBERS(DataQuality)

 public:
  DataQuality() = default;
  DataQuality(const DataQuality&) = default;
  ~DataQuality() override;
  Engine::Ref<Engine::Object> hq;
  Engine::Ref<Engine::Object> mq;
  Engine::Ref<Engine::Object> lq;
};
