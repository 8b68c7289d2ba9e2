/*
 * Describes the fields of the packing assets to the engine through member tables, pairing each
 * field with a name. The two asset classes are also registered as bundle data assets, while the
 * entry structs only supply tables for the elements of their lists.
 */
#include "content/BundlePackAssets.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable AssetBundlePackEntry::MakeMemberTable() {
  return Engine::MemberTableBuilder<AssetBundlePackEntry>("AssetBundlePackEntry")
      .Field("bundlePath", &AssetBundlePackEntry::bundlePath)
      .Field("sceneObject", &AssetBundlePackEntry::sceneObject)
      .Field("fileObject", &AssetBundlePackEntry::fileObject)
      .Build();
}

Engine::MemberTable AssetBundlePackObject::MakeMemberTable() {
  return Engine::MemberTableBuilder<AssetBundlePackObject>("AssetBundlePackObject")
      .Field("objectList", &AssetBundlePackObject::objectList)
      .Build();
}
KVRT_BUNDLE_DATA_ASSET(AssetBundlePackObject);

Engine::MemberTable AssetBundlePackDataEntry::MakeMemberTable() {
  return Engine::MemberTableBuilder<AssetBundlePackDataEntry>("AssetBundlePackDataEntry")
      .Field("packedBundlePath", &AssetBundlePackDataEntry::packedBundlePath)
      .Field("packBundleObjectPath", &AssetBundlePackDataEntry::packBundleObjectPath)
      .Build();
}

Engine::MemberTable AssetBundlePackDataObject::MakeMemberTable() {
  return Engine::MemberTableBuilder<AssetBundlePackDataObject>("AssetBundlePackDataObject")
      .Field("packedBundleList", &AssetBundlePackDataObject::packedBundleList)
      .Build();
}
KVRT_BUNDLE_DATA_ASSET(AssetBundlePackDataObject);

// The body is empty because the reference alone matters: a linker leaves out an object file of a
// static library that nothing refers to, and its registrations with it.
void LinkBundlePackAssets() {}
