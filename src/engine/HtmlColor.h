#pragma once
// HTML colour literals: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (hex digits of either case; a
// form without alpha is opaque; one digit counts twice, "f" as "ff"). Each byte becomes a channel
// divided by 255. Any other text answers false and leaves the colour as it was.
// `TryParseWithNames` also takes the colour names red, cyan, blue, darkblue, lightblue, purple,
// yellow, lime, fuchsia, white, silver, grey, gray, black, orange, brown, maroon, green, olive,
// navy, teal, aqua and magenta, in any case (all opaque).
#include <string_view>

#include "engine/Color.h"

namespace Engine::HtmlColor {

bool TryParse(std::string_view text, Color& color);
bool TryParseWithNames(std::string_view text, Color& color);

}  // namespace Engine::HtmlColor
