#pragma once
// The persistent canvas interface of the first scene: the canvas window manager, the canvas root
// with its layers and the global loading window, the loading blocker and the reset dialog, each
// made unless one exists. All survive scene loads.
//
// The loading window and the blocker are the package's templates ("UI/Windows/UI_GlobalWindow_Loading",
// "UI/Windows/UI_LoadingBlocker"), read straight from the packaged bundles, as no bundle manager
// exists yet. A template that is missing, does not read or lacks its behaviour is logged as an
// error; then the root is built without the loading window and the blocker in code.
class CanvasUi {
 public:
  static constexpr const char* kLoadingWindowPath = "/UI/Windows/UI_GlobalWindow_Loading/";
  static constexpr const char* kLoadingBlockerPath = "/UI/Windows/UI_LoadingBlocker/";

  static void PlacePersistent();
};
