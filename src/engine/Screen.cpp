/*
 * Answers the screen's size and density from the current runtime's device facts, and keeps one
 * render texture matched to that size. SetResolution records the full-screen flag and resizes
 * through SetSize, which also moves the epoch.
 */
#include "engine/Screen.h"

#include <memory>

#include "engine/RenderTexture.h"
#include "engine/Runtime.h"
#include "engine/RuntimeService.h"

namespace Engine {

namespace {

struct ScreenTargetState : RuntimeService<ScreenTargetState> {
  std::unique_ptr<RenderTexture> target;
};

}  // namespace

RenderTexture* Screen::renderTarget() {
  auto& s = ScreenTargetState::Get();
  // Replacing the texture frees the old one, so callers must not keep the returned pointer across
  // a size change.
  if (!s.target || s.target->width() != width() || s.target->height() != height())
    s.target = std::make_unique<RenderTexture>(width(), height(), 24);
  return s.target.get();
}

int Screen::width() { return Runtime::Current().device().screenWidth; }
int Screen::height() { return Runtime::Current().device().screenHeight; }

float Screen::dpi() { return Runtime::Current().device().screenDpi; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
  fullScreen_ = fullScreen;
  SetSize(width, height);
}

void Screen::SetSize(int width, int height) {
  DeviceFacts& d = Runtime::Current().device();
  d.screenWidth = width > 0 ? width : 1;
  d.screenHeight = height > 0 ? height : 1;
  Touch();
}

}  // namespace Engine
