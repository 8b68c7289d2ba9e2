/*
 * Prints three object hierarchies as indented text, one after the other. Text finds each root and
 * hands it to Write, which emits one line for the object, built from Classes and Details, and then
 * recurses into its children. Nothing in the scene is changed.
 */
#include "ui/framework/UiDump.h"

#include "engine/CanvasGraphic.h"
#include "engine/GameObject.h"
#include "engine/WidgetKit.h"
#include "ui/framework/KVRTWindow.h"
#include "ui/framework/UI_CanvasRoot.h"
#include "ui/framework/UI_Window.h"
#include "util/InvariantNumber.h"
#include "util/TextUtf16.h"

namespace {

std::string Classes(const Engine::GameObject& go) {
  std::string out;
  for (const auto& c : go.components()) {
    // The cast also matches classes derived from Transform, so those are left out too.
    if (dynamic_cast<const Engine::Transform*>(c.get())) continue;
    if (!out.empty()) out += ",";
    out += c->GetType().name;
  }
  return out;
}

const char* StateName(UI_Window::WindowState s) {
  switch (s) {
    case UI_Window::WindowState::Open: return "Open";
    case UI_Window::WindowState::Opening: return "Opening";
    case UI_Window::WindowState::Closing: return "Closing";
    default: return "Closed";
  }
}

const char* StateName(const KVRTWindow& w) {
  // The transitions are tested first, so they win over IsOpen.
  if (w.IsClosing()) return "Closing";
  if (w.IsOpening()) return "Opening";
  return w.IsOpen() ? "Open" : "Closed";
}

std::string Details(const Engine::GameObject& go) {
  std::string out;
  const auto depth = [&](int32_t d) { out += " depth=" + Invariant::ToString(d); };
  const KVRTWindow* kitWindow = go.GetComponent<KVRTWindow>();
  // At most one depth is printed: the window's own comes before a panel's, and a panel's before a
  // widget's.
  if (kitWindow)
    depth(kitWindow->Depth());
  else if (auto* p = go.GetComponent<Engine::UIPanel>())
    depth(p->depth);
  else if (auto* widget = go.GetComponent<Engine::UIWidget>())
    depth(widget->depth);
  // Hidden text such as "abc" is printed as "***", so a password does not land in the dump.
  if (auto* label = go.GetComponent<Engine::UILabel>())
    out += " text=\"" + (label->hidesCharacters ? std::string(TextUtf16::Length(label->text), '*') : label->text) + "\"";
  if (auto* sprite = go.GetComponent<Engine::UISprite>()) out += " sprite=" + sprite->atlas + "/" + sprite->spriteName;
  if (auto* button = go.GetComponent<Engine::UIButton>()) out += std::string(" enabled=") + (button->isEnabled ? "1" : "0");
  if (kitWindow) out += std::string(" state=") + StateName(*kitWindow);
  if (auto* window = go.GetComponent<UI_Window>()) out += std::string(" state=") + StateName(window->CurrentState());
  if (auto* text = go.GetComponent<Engine::Text>()) out += " text=\"" + text->text() + "\"";
  return out;
}

void Write(const Engine::GameObject& go, int level, std::string& out) {
  // An object at level 2 is indented by four spaces.
  out.append(static_cast<size_t>(level) * 2, ' ');
  const std::string classes = Classes(go);
  // activeSelf is the object's own flag, so a child under an inactive parent can still print
  // active=1.
  out += go.name() + (classes.empty() ? "" : " [" + classes + "]") + " active=" + (go.activeSelf() ? "1" : "0") +
         Details(go) + "\n";
  for (const auto& child : go.children()) Write(*child, level + 1, out);
}

}  // namespace

std::string UiDump::Text() {
  std::string out;
  // A root that does not exist simply adds no lines, and the other parts are still printed.
  if (const Engine::GameObject* root = Engine::GameObject::Find("UI Root")) Write(*root, 0, out);
  // The canvas layers and their windows.
  if (const UI_CanvasRoot* canvas = UI_CanvasRoot::instance()) Write(*canvas->gameObject(), 0, out);
  // The actors' overlays (name bars and bubbles) on their shared canvas.
  if (const Engine::GameObject* overlays = Engine::GameObject::Find("UI_Actor_Canvas")) Write(*overlays, 0, out);
  return out;
}
