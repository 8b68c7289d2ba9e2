#include "actors/DataQuality.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

// Out of line so that the type's registration is linked with its users.
DataQuality::~DataQuality() = default;

Engine::MemberTable DataQuality::MakeMemberTable() {
  return Engine::MemberTableBuilder<DataQuality>("DataQuality")
      .Field("hq", &DataQuality::hq)
      .Field("mq", &DataQuality::mq)
      .Field("lq", &DataQuality::lq)
      .Build();
}
KVRT_BUNDLE_DATA_ASSET(DataQuality);
