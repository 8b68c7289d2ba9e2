#pragma once
// Small defs of the interface and the world: touch layers and modes, windows, error popups,
// tutorial steps, user and global variables, A/B tests, ad countries and networks, music
// tracks, loading-screen texts and name badges. Defs without columns of their own are a
// vocabulary of def ids that other features look up.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/defs/BaseDef.h"
#include "data/defs/BundledDef.h"
#include "data/defs/PurchasableDef.h"
#include "engine/Color.h"

class TouchableLayerDef : public BaseDef {
  KVRT_TYPE(TouchableLayerDef, BaseDef, "TouchableLayerDef")
};

class TouchableModeDef : public BaseDef {
  KVRT_TYPE(TouchableModeDef, BaseDef, "TouchableModeDef")

 public:
  StringList layerDefIDs;

  void LoadEntry() override;
};

class WindowDef : public BaseDef {
  KVRT_TYPE(WindowDef, BaseDef, "WindowDef")

 public:
  enum class PreloadType : int32_t { None = 0, LoginAndWorld = 10, WorldOnly = 20 };
  PreloadType preloadType = PreloadType::None;

  void LoadEntry() override;
};

class ErrorDef : public BaseDef {
  KVRT_TYPE(ErrorDef, BaseDef, "ErrorDef")

 public:
  std::string ImageDefID = "Missing";
  std::string ErrorTitleDefID = "Missing";
  std::string ErrorMessageDefID = "Missing";

  void LoadEntry() override;
};

class TutorialDef : public BaseDef {
  KVRT_TYPE(TutorialDef, BaseDef, "TutorialDef")

 public:
  std::string SceneObjectID = "Missing";
  std::string PopupLocalizationRef = "Missing";
  std::string PopupTextureRef = "Missing";
  std::string HighlightRef = "Missing";
  std::string NextTutorial = "Missing";

  void LoadEntry() override;
};

// A user variable; its "LocalizationRef" is also the purchasable's name id.
class UserVarDef : public PurchasableDef {
  KVRT_TYPE(UserVarDef, PurchasableDef, "UserVarDef")

 public:
  enum class EVarType : int32_t { ANY_VALUE = 0, COUNTER = 1, BIT_FIELD = 2, HIGHEST_SCORE = 3 };
  EVarType type = static_cast<EVarType>(-1);

  void LoadEntry() override;
  InventoryType InventoryTypeOfClass() const override { return InventoryType::UserVar; }
  const std::string& LocalizationDefID() const { return localizationDefID_; }
  void SetLocalizationDefID(std::string value) { localizationDefID_ = std::move(value); }
  const std::string& ImageDefID() const { return imageDefID_; }
  void SetImageDefID(std::string value) { imageDefID_ = std::move(value); }

 private:
  std::string localizationDefID_ = "Missing";
  std::string imageDefID_ = "Missing";
};

class GlobalVarDef : public BaseDef {
  KVRT_TYPE(GlobalVarDef, BaseDef, "GlobalVarDef")
};

class ABTestDef : public BaseDef {
  KVRT_TYPE(ABTestDef, BaseDef, "ABTestDef")
};

class AdNetworkDef : public BaseDef {
  KVRT_TYPE(AdNetworkDef, BaseDef, "AdNetworkDef")
};

class AdCountryEntryDef : public BaseDef {
  KVRT_TYPE(AdCountryEntryDef, BaseDef, "AdCountryEntryDef")

 public:
  // The '&'-separated ad network ids of "Networks", looked up together (misses left out);
  // "-1" or an absent column: empty.
  std::vector<std::shared_ptr<AdNetworkDef>> FetchNetworkDefs() const;
  // The ids of "Networks" in their order; "-1" or an absent column: empty.
  std::vector<std::string> NetworkDefIDs() const;
};

class AudioMusicDef : public BundledDef {
  KVRT_TYPE(AudioMusicDef, BundledDef, "AudioMusicDef")

 public:
  float volume = 1;
  float fadeInTime = -1;
  float fadeOutTime = -1;
  bool runtimeModifiedByTool = false;

  void LoadEntry() override;
};

class LoadingDef : public BaseDef {
  KVRT_TYPE(LoadingDef, BaseDef, "LoadingDef")

 public:
  StringList localizationRef;

  void LoadEntry() override;
};

class NameBadgeDef : public BundledDef {
  KVRT_TYPE(NameBadgeDef, BundledDef, "NameBadgeDef")

 public:
  std::string assetName = "Missing";
  Engine::Color defaultColor;
  Engine::Color labelColor;
  std::string iconDefID = "Missing";

  void LoadEntry() override;
};
