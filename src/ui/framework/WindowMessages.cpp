/*
 * Fills and empties a window message in place, so one object can serve several sends through the
 * pool.
 */
#include "ui/framework/WindowMessages.h"

#include "ui/framework/UI_Window.h"

WindowMessage::WindowMessage(std::string_view tag, UI_Window* window) : TaggedMessage(tag), Window(window) {}

void WindowMessage::SetParams(std::string_view tag, UI_Window* window) {
  tag_.assign(tag);
  Window = window;
}

void WindowMessage::ClearParams() {
  tag_.clear();
  Window = nullptr;
}
