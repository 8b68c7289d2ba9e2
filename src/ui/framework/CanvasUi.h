#pragma once
// The persistent canvas interface of the first scene: the canvas window manager, the canvas root
// with its layers and the global loading window, the loading blocker and the reset dialog, each
// made unless one exists. All survive scene loads. `MakeProgressScreenTemplate` gives the
// template the cores make the progress screen from.
//
// The loading window, the blocker, the reset dialog and the progress screen are the package's
// templates ("UI/Windows/UI_GlobalWindow_Loading", "UI/Windows/UI_LoadingBlocker",
// "UI/Windows/UI_Reset", "UI/Windows/UI_ProgressScreen"), read straight from the packaged
// bundles, as no bundle manager exists yet. A template that is missing, does not read or lacks its
// behaviour is logged as an error; then the root is built without the loading window, and the
// blocker, the dialog and the progress screen's template are built in code.
class UI_ProgressScreen;

class CanvasUi {
 public:
  static constexpr const char* kLoadingWindowPath = "/UI/Windows/UI_GlobalWindow_Loading/";
  static constexpr const char* kLoadingBlockerPath = "/UI/Windows/UI_LoadingBlocker/";
  static constexpr const char* kResetDialogPath = "/UI/Windows/UI_Reset/";
  static constexpr const char* kProgressScreenPath = "/UI/Windows/UI_ProgressScreen/";

  static void PlacePersistent();
  // A template living until destroyed: the packaged one, else one built in code.
  static UI_ProgressScreen* MakeProgressScreenTemplate();
};
