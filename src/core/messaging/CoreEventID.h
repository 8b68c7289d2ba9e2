/*
 * Defines the core event ids as compile-time strings and declares a listing that pairs their names
 * with their values. Code that refers to a constant follows a changed value once rebuilt, while an
 * id written out as a literal must match the value, not the constant's name.
 */
#pragma once
// The core event vocabulary: each constant's value is its event id on the bus.
#include <span>
#include <string_view>

struct CoreEventID {
  static constexpr std::string_view CoreLoaded = "CoreLoaded";
  static constexpr std::string_view CoreReset = "CoreReset";
  static constexpr std::string_view LevelLoading = "LevelLoading";
  static constexpr std::string_view LevelLoaded = "LevelLoaded";
  // The value has no final "ed", unlike the one for LoadingScreenClosed.
  static constexpr std::string_view LoadingScreenOpened = "LoadingScreenOpen";
  static constexpr std::string_view LoadingScreenClosed = "LoadingScreenClosed";
  // Here the value differs from the name in its wording, so a search for one does not find the
  // other.
  static constexpr std::string_view PopupAndCallback = "PopupAndResetCore";
  static constexpr std::string_view OnLoadingStart = "OnLoadingStart";
  static constexpr std::string_view OnLoadingFinish = "OnLoadingFinish";
  static constexpr std::string_view OnLoadingTimeout = "OnLoadingTimeout";
  // A separate event from OnLoadingUIClosed, whose id is only one letter longer.
  static constexpr std::string_view OnLoadingUIClose = "OnLoadingUIClose";
  static constexpr std::string_view OnLoadingUIOpened = "OnLoadingUIOpened";
  static constexpr std::string_view OnLoadingUIClosed = "OnLoadingUIClosed";
  static constexpr std::string_view OnCoreInitManager = "OnCoreInitManager";
  static constexpr std::string_view OnCoreFinishManager = "OnCoreFinishManager";
  static constexpr std::string_view OnLanguageChanged = "OnLanguageChanged";
  static constexpr std::string_view OnAndroidQuit = "OnAndroidQuit";
  static constexpr std::string_view OnKeyboard = "OnKeyboard";
  static constexpr std::string_view OnDeviceQualityChanged = "OnDeviceQualityChanged";
  static constexpr std::string_view FirstWorldInit = "FirstWorldInit";

  // A constant's name and value, for the bus's diagnostic names.
  struct Entry {
    // Both views in the listed entries point at string literals, so copies of an entry stay valid
    // for the whole run.
    std::string_view name;
    std::string_view value;
  };
  // Every constant, in declaration order.
  static std::span<const Entry> All();
};
