#pragma once
// The data assets that describe bundle packing for the build tools. Nothing reads them at run
// time; they are registered so that a bundle carrying one opens.
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/MemberTable.h"

struct AssetBundlePackEntry {
  KVRT_MEMBERS(AssetBundlePackEntry)

 public:
  std::string bundlePath;
  Engine::Ref<Engine::GameObject> sceneObject;  // a template
  Engine::Ref<Engine::Object> fileObject;
};

class AssetBundlePackObject final : public Engine::DataAsset {
  KVRT_TYPE(AssetBundlePackObject, DataAsset, "AssetBundlePackObject")
  KVRT_MEMBERS(AssetBundlePackObject)

 public:
  std::vector<AssetBundlePackEntry> objectList;
};

struct AssetBundlePackDataEntry {
  KVRT_MEMBERS(AssetBundlePackDataEntry)

 public:
  std::string packedBundlePath;
  std::string packBundleObjectPath;
};

class AssetBundlePackDataObject final : public Engine::DataAsset {
  KVRT_TYPE(AssetBundlePackDataObject, DataAsset, "AssetBundlePackDataObject")
  KVRT_MEMBERS(AssetBundlePackDataObject)

 public:
  std::vector<AssetBundlePackDataEntry> packedBundleList;
};

// Keeps the registrations of this file in the program.
void LinkBundlePackAssets();
