#pragma once
// HTML colour literals: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (hex digits of either case; a
// form without alpha is opaque; one digit counts twice, "f" as "ff"). Each byte becomes a channel
// divided by 255. Any other text answers false and leaves the colour as it was.
#include <string_view>

#include "engine/Color.h"

namespace Engine::HtmlColor {

bool TryParse(std::string_view text, Color& color);

}  // namespace Engine::HtmlColor
