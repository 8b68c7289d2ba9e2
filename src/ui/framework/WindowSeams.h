#pragma once
// What the widget-kit windows ask of layers that are wired in later: the bundle road, the loading
// state, the local avatar, device facts, texts and asset release. Empty functions mean the party
// does not exist yet; the window code then takes its "none" road.
#include <cstdint>
#include <functional>
#include <string>

namespace Engine {
class GameObject;
class Object;
class UITexture;
}  // namespace Engine

enum class WindowAssetLoad : int32_t { Instantiate = 0, GlobalAsset = 1 };

struct WindowSeams {
  using AssetDone = std::function<void(Engine::Object*)>;
  // Loads the asset at a bundle path ("UI/Windows/<name>", "UI/Global_Font_1"...) and reports it,
  // now or in a later frame: for Instantiate a new scene object copied from the template, for
  // GlobalAsset the cached asset; nullptr when there is none. Empty: the bundle manager's
  // LoadBundledAsset (instantiate on the UI queue, global assets on the high-priority queue).
  std::function<void(const std::string& bundlePath, WindowAssetLoad load, AssetDone done)> loadAsset;
  // A level is loading. Empty: the loading manager's IsLoading.
  std::function<bool()> isLoading;
  // The device quality level (DeviceQuality) and whether bundles are downloaded.
  std::function<int32_t()> deviceQuality;
  std::function<bool()> downloadBundles;
  // A localised text by def id.
  std::function<std::string(const std::string& locDefId)> localized;
  // The global setting "77798" and the release of unreferenced assets.
  std::function<bool()> garbageCollectOnWindowClose;
  std::function<void(bool collectGarbage, bool deferred)> clearAssets;
  // Shows or hides every actor (other avatars, the local avatar, name tags, pets).
  std::function<void(bool visible)> toggleActors;
  // Asks the conditional events for a check after a delay in seconds (installed by their manager).
  std::function<void(float delaySeconds)> checkConditionals;

  // Loads the image of an image def into a texture widget at the device's high quality and calls
  // `arrived` when it is there.
  std::function<void(Engine::UITexture* texture, const std::string& imageDefId, std::function<void()> arrived)>
      setIconUsingImageDefID;

  // The bundle manager's road (what an empty loadAsset means): instantiated windows on the UI
  // queue, global assets on the high-priority one; `done` gets nullptr without a bundle manager.
  static void LoadFromBundles(const std::string& bundlePath, WindowAssetLoad load, AssetDone done);

  static WindowSeams& Get();
  static void Reset();
};
