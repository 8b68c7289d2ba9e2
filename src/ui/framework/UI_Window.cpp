#include "ui/framework/UI_Window.h"

#include <algorithm>

#include "engine/GameObject.h"

void UI_Window::Awake() { windows_.emplace_back(this); }

void UI_Window::OnDestroy() { Unlist(); }

bool UI_Window::IsOpen() const {
  return std::any_of(windows_.begin(), windows_.end(), [this](const Engine::Ref<UI_Window>& w) { return w.get() == this; });
}

void UI_Window::Close(bool /*inForceClose*/, bool /*inAnimate*/) {
  Unlist();
  gameObject()->SetActive(false);
}

void UI_Window::Unlist() {
  std::erase_if(windows_, [this](const Engine::Ref<UI_Window>& w) { return !w || w.get() == this; });
}
