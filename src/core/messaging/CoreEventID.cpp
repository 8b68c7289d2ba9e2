/*
 * Builds the table that pairs each core event constant's name with its value.
 */
#include "core/messaging/CoreEventID.h"

#include <array>

std::span<const CoreEventID::Entry> CoreEventID::All() {
// The name comes from the identifier and the value from the constant, so they can differ:
// LoadingScreenOpened pairs with "LoadingScreenOpen".
#define KVRT_EVENT(name) Entry{#name, CoreEventID::name}
  // Static storage keeps the returned span valid after the call. A new constant must be added to
  // this list by hand to appear in it.
  static constexpr std::array kAll{
      KVRT_EVENT(CoreLoaded),          KVRT_EVENT(CoreReset),           KVRT_EVENT(LevelLoading),
      KVRT_EVENT(LevelLoaded),         KVRT_EVENT(LoadingScreenOpened), KVRT_EVENT(LoadingScreenClosed),
      KVRT_EVENT(PopupAndCallback),    KVRT_EVENT(OnLoadingStart),      KVRT_EVENT(OnLoadingFinish),
      KVRT_EVENT(OnLoadingTimeout),    KVRT_EVENT(OnLoadingUIClose),    KVRT_EVENT(OnLoadingUIOpened),
      KVRT_EVENT(OnLoadingUIClosed),   KVRT_EVENT(OnCoreInitManager),   KVRT_EVENT(OnCoreFinishManager),
      KVRT_EVENT(OnLanguageChanged),   KVRT_EVENT(OnAndroidQuit),       KVRT_EVENT(OnKeyboard),
      KVRT_EVENT(OnDeviceQualityChanged), KVRT_EVENT(FirstWorldInit)};
#undef KVRT_EVENT
  return kAll;
}
