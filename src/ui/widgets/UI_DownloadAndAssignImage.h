#pragma once
// The picture of an image def in a kit texture (the one on the object when none is set) and a
// canvas raw image, loaded through the object cache on every enable that finds the place empty,
// with a loading group shown meanwhile. The kit texture's picture is dropped on destroy, and on
// disable when `destroyOnDisable` is set, or `destoryOnDisableLQ` on a device of Low quality or
// below; a picture that arrives after its object went inactive is dropped at once.
#include <functional>
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/Object.h"
#include "util/SharedUtils.h"

namespace Engine {
class GameObject;
class RawImage;
class Texture;
class UITexture;
}  // namespace Engine

class UI_DownloadAndAssignImage : public ManagedBehaviour {
  KVRT_TYPE(UI_DownloadAndAssignImage, ManagedBehaviour, "UI_DownloadAndAssignImage")

 public:
  UI_DownloadAndAssignImage() = default;
  UI_DownloadAndAssignImage(const UI_DownloadAndAssignImage& other) = default;

  Engine::Ref<Engine::UITexture> texture;
  Engine::Ref<Engine::RawImage> rawImage;
  bool makePixelPerfect = true;
  bool destroyOnDisable = true;
  bool destoryOnDisableLQ = false;
  SharedUtils::EImageQuality imageQuality = SharedUtils::EImageQuality::DeviceLow;
  Engine::Ref<Engine::GameObject> groupLoading;
  Engine::Ref<Engine::GameObject> groupOnWhenLoadingComplete;
  std::function<void()> OnDownloaded;
  std::string textureToAssign;

  void Assign();
  void Loading(bool value);
  void TextureSet(Engine::Texture* picture);
  void ClearTexture();
  bool deviceIsLowQuality() const { return _deviceIsLowQuality; }

  void MAwake() override;
  void MOnEnable() override;
  void MOnDisable() override;
  void MOnDestroy() override;

 private:
  Engine::UITexture* KitTexture() const;
  void AssignRawImage(bool lowQuality);

  bool _deviceIsLowQuality = false;
};
