/*
 * Keeps a queue of dialogs in a runtime service: Show adds to its end, Answer marks the oldest
 * unanswered entry, and OnFrame later removes answered entries and runs their callbacks. Because
 * answers are given in queue order, answered entries always stand at the front.
 */
#include "engine/NativeDialog.h"

#include <deque>
#include <utility>

#include "engine/RuntimeService.h"

namespace Engine {
namespace {

struct DialogState final : RuntimeService<DialogState> {
  struct Open {
    NativeDialog::Callback callback;
    int answer = 0;
    bool answered = false;
  };
  std::deque<Open> open;
  std::vector<NativeDialog::Shown> shown;

  void OnFrame() override {
    while (!open.empty() && open.front().answered) {
      // Taken off the queue before its callback runs, so a callback that shows or answers another
      // dialog works on a queue without this one.
      Open d = std::move(open.front());
      open.pop_front();
      if (d.callback) CallGuarded([&] { d.callback(d.answer); });
    }
  }
};

}  // namespace

void NativeDialog::Show(std::string title, std::string message, std::vector<std::string> buttons, Callback callback) {
  DialogState& s = DialogState::Get();
  s.shown.push_back({std::move(title), std::move(message), std::move(buttons)});
  s.open.push_back({std::move(callback)});
}

bool NativeDialog::Answer(int button) {
  for (auto& d : DialogState::Get().open) {
    if (d.answered) continue;
    d.answer = button;
    d.answered = true;
    return true;
  }
  return false;
}

size_t NativeDialog::OpenCount() {
  size_t n = 0;
  for (const auto& d : DialogState::Get().open) n += d.answered ? 0 : 1;
  return n;
}

const std::vector<NativeDialog::Shown>& NativeDialog::ShownDialogs() { return DialogState::Get().shown; }

}  // namespace Engine
