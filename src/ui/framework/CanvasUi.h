#pragma once
// The persistent canvas interface of the first scene: the canvas root with its layers, the
// game's canvas window manager, the loading blocker and the reset dialog, each made unless one
// exists. All survive scene loads.
class CanvasUi {
 public:
  static void PlacePersistent();
};
