/*
 * Builds the member tables that tie the stored field names of a box arrangement to its members,
 * and registers the asset type with the bundle data.
 */
#include "world/SuperBoxDisplayData.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

// The field string is the stored name, so renaming it would break the match with existing data.
Engine::MemberTable SuperBoxDisplayData::LinkedBox::MakeMemberTable() {
  return Engine::MemberTableBuilder<LinkedBox>("SuperBoxDisplayData+LinkedBox")
      .Field("superboxID", &LinkedBox::superboxID)
      .Build();
}

Engine::MemberTable SuperBoxDisplayData::SuperBoxDisplayItem::MakeMemberTable() {
  return Engine::MemberTableBuilder<SuperBoxDisplayItem>("SuperBoxDisplayItem")
      .Field("pos", &SuperBoxDisplayItem::pos)
      .Field("scale", &SuperBoxDisplayItem::scale)
      .Field("rot", &SuperBoxDisplayItem::rot)
      .Build();
}

// The elements of both lists are described by the two tables above.
Engine::MemberTable SuperBoxDisplayData::MakeMemberTable() {
  return Engine::MemberTableBuilder<SuperBoxDisplayData>("SuperBoxDisplayData")
      .Field("linkedBoxes", &SuperBoxDisplayData::linkedBoxes)
      .Field("items", &SuperBoxDisplayData::items)
      .Build();
}
KVRT_BUNDLE_DATA_ASSET(SuperBoxDisplayData);
