/*
 * Copies chart columns into the fields of small interface defs. Each LoadEntry runs its base
 * class's load first and then reads its own columns, while the ad country def stores nothing and
 * reads its column whenever it is asked.
 */
#include "data/features/InterfaceDefs.h"

#include "data/charts/AdNetworkChartData.h"
#include "data/features/FeatureCells.h"

using FeatureCells::ListOrEmpty;

void TouchableModeDef::LoadEntry() {
  BaseDef::LoadEntry();
  layerDefIDs = ListOrEmpty(LoadStringList("Layers"));
}

void WindowDef::LoadEntry() {
  BaseDef::LoadEntry();
  // The number is cast without a range check, so a value outside the enumerators is kept as it is
  // and a switch over the type needs a default.
  preloadType = static_cast<PreloadType>(LoadInt("Preload"));
}

void ErrorDef::LoadEntry() {
  BaseDef::LoadEntry();
  ImageDefID = LoadString("ErrorImage");
  ErrorTitleDefID = LoadString("ErrorTitle");
  ErrorMessageDefID = LoadString("ErrorMessage");
}

void TutorialDef::LoadEntry() {
  BaseDef::LoadEntry();
  SceneObjectID = LoadString("SceneObjectID");
  PopupLocalizationRef = LoadString("PopupLocalizationRef");
  PopupTextureRef = LoadString("PopupTextureRef");
  HighlightRef = LoadString("HighlightRef");
  NextTutorial = LoadString("NextTutorial");
}

void UserVarDef::LoadEntry() {
  PurchasableDef::LoadEntry();
  type = static_cast<EVarType>(LoadInt("Type"));
  localizationDefID_ = LoadString("LocalizationRef");
  // Set after the base load, so this id replaces whatever name id that load stored.
  localizedNameID = localizationDefID_;
  imageDefID_ = LoadString("ImageRef");
}

std::vector<std::shared_ptr<AdNetworkDef>> AdCountryEntryDef::FetchNetworkDefs() const {
  return LoadGenericDefList<AdNetworkDef, AdNetworkChartData>("Networks");
}

std::vector<std::string> AdCountryEntryDef::NetworkDefIDs() const {
  // An absent list becomes an empty vector here, so callers can loop without testing for it.
  return LoadStringList("Networks").value_or(std::vector<std::string>{});
}

void AudioMusicDef::LoadEntry() {
  BundledDef::LoadEntry();
  volume = LoadFloat("Volume");
  fadeInTime = LoadFloat("FadeInTime");
  fadeOutTime = LoadFloat("FadeOutTime");
}

void LoadingDef::LoadEntry() {
  BaseDef::LoadEntry();
  localizationRef = ListOrEmpty(LoadStringList("LocalizationRef"));
}

void NameBadgeDef::LoadEntry() {
  BundledDef::LoadEntry();
  assetName = LoadString("AssetName");
  defaultColor = LoadColor("DefaultColor");
  labelColor = LoadColor("LabelColor");
  iconDefID = LoadString("ImageRef");
}
