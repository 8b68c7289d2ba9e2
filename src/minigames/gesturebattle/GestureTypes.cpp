/*
 * Translates gesture kinds to and from text. ParseGestureNotation picks one comma-separated
 * alternative, decodes it character by character with NextCodePoint and appends a kind for each
 * known sign, using RandomOfPhantom for the random ones. The two name functions are separate
 * tables and are not each other's inverse.
 */
#include "minigames/gesturebattle/GestureTypes.h"

#include <string>

#include "engine/Random.h"
#include "util/CoreStringExtensions.h"

namespace MiniGames::DorozuzArorizi {

namespace {

// Decodes one UTF-8 character at `at`, moving past it; a broken sequence reads as U+FFFD.
char32_t NextCodePoint(std::string_view text, size_t& at) {
  // The caller guarantees that `at` is inside the text. At least this byte is consumed, so a
  // reading loop always advances.
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  // The lead byte gives the number of bytes to follow; a continuation byte in lead position gives
  // -1.
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // The mask keeps the lead's payload bits. For E2 88 9E two bytes follow and the mask is 0x0F: 2,
  // then 0x88, then 0x221E, the infinity sign.
  char32_t cp = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    // The offending byte is not consumed, so it is read as the next character: a cut-off sequence
    // before "-" still yields Horizontal.
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  return cp;
}

// Adds nothing and returns false when there is no phantom or it has no gestures.
bool RandomOfPhantom(const std::vector<GestureTypes>* phantomGestures, std::vector<GestureTypes>& out) {
  if (!phantomGestures || phantomGestures->empty()) return false;
  out.push_back((*phantomGestures)[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(phantomGestures->size())))]);
  return true;
}

}  // namespace

const char* GestureTypeName(GestureTypes type) {
  switch (type) {
    case GestureTypes::Horizontal: return "Horizontal";
    case GestureTypes::Vertical: return "Vertical";
    case GestureTypes::ArrowUp: return "ArrowUp";
    case GestureTypes::ArrowDown: return "ArrowDown";
    case GestureTypes::ArrowLeft: return "ArrowLeft";
    case GestureTypes::ArrowRight: return "ArrowRight";
    case GestureTypes::Cirlce: return "Cirlce";
    case GestureTypes::Infinity: return "Infinity";
    case GestureTypes::Heart: return "Heart";
    case GestureTypes::Count: break;
  }
  return "Count";
}

// Template names put the direction first: "UpArrow" gives ArrowUp, whereas GestureTypeName's
// "ArrowUp" is not in this list and falls through to Horizontal.
GestureTypes GestureTypeFromTemplateName(std::string_view name) {
  const std::string lower = CoreStringExtensions::ToLowerInvariant(name);
  if (lower == "horizontal") return GestureTypes::Horizontal;
  if (lower == "vertical") return GestureTypes::Vertical;
  if (lower == "circle") return GestureTypes::Cirlce;
  if (lower == "uparrow") return GestureTypes::ArrowUp;
  if (lower == "downarrow") return GestureTypes::ArrowDown;
  if (lower == "leftarrow") return GestureTypes::ArrowLeft;
  if (lower == "rightarrow") return GestureTypes::ArrowRight;
  if (lower == "infinity") return GestureTypes::Infinity;
  if (lower == "heart") return GestureTypes::Heart;
  return GestureTypes::Horizontal;
}

std::vector<GestureTypes> ParseGestureNotation(std::string_view text, const std::vector<GestureTypes>* phantomGestures) {
  std::vector<std::string_view> alternatives;
  size_t from = 0;
  while (true) {
    const size_t comma = text.find(',', from);
    // There is at least one alternative, even for empty text, so the draw below has something to
    // pick. "-,^v" gives "-" and "^v"; a trailing comma adds an empty one, which reads as no
    // gestures.
    alternatives.push_back(text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  const std::string_view chosen =
      alternatives[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(alternatives.size())))];
  std::vector<GestureTypes> out;
  for (size_t at = 0; at < chosen.size();) {
    switch (NextCodePoint(chosen, at)) {
      case U'-': out.push_back(GestureTypes::Horizontal); break;
      case U'|': out.push_back(GestureTypes::Vertical); break;
      case U'^':
      case U'\u028C':
      case U'\u039B': out.push_back(GestureTypes::ArrowUp); break;
      case U'v':
      case U'V': out.push_back(GestureTypes::ArrowDown); break;
      case U'<': out.push_back(GestureTypes::ArrowLeft); break;
      case U'>': out.push_back(GestureTypes::ArrowRight); break;
      case U'0':
      case U'o':
      case U'O': out.push_back(GestureTypes::Cirlce); break;
      case U'8':
      case U'\u221E': out.push_back(GestureTypes::Infinity); break;
      case U'?': RandomOfPhantom(phantomGestures, out); break;
      case U'*':
        // Without a phantom the check stops before the draw, so the generator is not advanced.
        if (phantomGestures && Engine::Random::value() > 0.5f) RandomOfPhantom(phantomGestures, out);
        break;
      default: break;
    }
  }
  return out;
}

}  // namespace MiniGames::DorozuzArorizi
