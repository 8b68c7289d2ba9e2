#include "engine/Screen.h"

#include "engine/Runtime.h"

namespace Engine {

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
