/*
 * Models the on-screen keyboard as plain state that the static functions read and write through
 * K(). Opening replaces the text and type; the three ways of closing share CloseWith and differ
 * only in the status they leave.
 */
#include "engine/SystemKeyboard.h"

#include <utility>

#include "engine/RuntimeService.h"

namespace Engine {
namespace {

struct KeyboardState final : RuntimeService<KeyboardState> {
  bool visible = false;
  SystemKeyboard::Status status = SystemKeyboard::Status::LostFocus;
  SystemKeyboard::Type type = SystemKeyboard::Type::Default;
  std::string text;
  Rect area;
  int opened = 0;

  // The first close wins: after PressDone, the Close that follows when the input loses focus
  // leaves the status at Done.
  void CloseWith(SystemKeyboard::Status s) {
    if (!visible) return;
    visible = false;
    status = s;
  }
};

KeyboardState& K() { return KeyboardState::Get(); }

}  // namespace

void SystemKeyboard::Open(const std::string& text, Type type) {
  KeyboardState& k = K();
  k.visible = true;
  k.status = Status::Visible;
  k.type = type;
  k.text = text;
  ++k.opened;
}

void SystemKeyboard::Close() { K().CloseWith(Status::LostFocus); }
bool SystemKeyboard::visible() { return K().visible; }
SystemKeyboard::Status SystemKeyboard::status() { return K().status; }
SystemKeyboard::Type SystemKeyboard::type() { return K().type; }
const std::string& SystemKeyboard::text() { return K().text; }
// Unlike TypeText, this also works while the keyboard is hidden.
void SystemKeyboard::SetText(std::string text) { K().text = std::move(text); }
// The stored area survives closing, so it applies again at the next Open.
Rect SystemKeyboard::area() { return K().visible ? K().area : Rect(); }
int SystemKeyboard::openCount() { return K().opened; }
void SystemKeyboard::SetArea(Rect area) { K().area = area; }

void SystemKeyboard::TypeText(const std::string& typed) {
  if (K().visible) K().text += typed;
}

void SystemKeyboard::PressDone() { K().CloseWith(Status::Done); }
void SystemKeyboard::PressCancel() { K().CloseWith(Status::Canceled); }

}  // namespace Engine
