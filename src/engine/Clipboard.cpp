/*
 * Keeps the clipboard text in a runtime service; SetText replaces the whole text and GetText
 * returns a copy.
 */
#include "engine/Clipboard.h"

#include <utility>

#include "engine/RuntimeService.h"

namespace Engine {
namespace {

struct ClipboardState final : RuntimeService<ClipboardState> {
  std::string text;
};

}  // namespace

void Clipboard::SetText(std::string text) { ClipboardState::Get().text = std::move(text); }

std::string Clipboard::GetText() { return ClipboardState::Get().text; }

}  // namespace Engine
