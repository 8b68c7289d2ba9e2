#pragma once
// The text form of the stored themer (the body of the built-in asset "UIThemer", version 1 of the
// stored-asset header). A JSON object:
//   "currentThemeIndex": int (default 0);
//   "imageManifest", "textManifest", "buttonManifest": arrays of {"id": text, "name": text};
//   "themes": array of {"name": text, "images": [...], "texts": [...], "buttons": [...]}.
// An image entry: "id", "name", "sprite" (asset name), "color" ([r, g, b, a]),
// "useOverridePixelsPerUnit", "overridePixelsPerUnit", "type" (0-3), "fillCenter",
// "fillMethod" (0-4), "fillAmount", "fillClockwise", "fillOrigin", "preserveAspect".
// A text entry: "id", "name", "color", "fontAsset", "fontMaterial" (asset names), "fontSize",
// "autoSize", "minFontSize", "maxFontSize", "fontStyle", "useGradient", "vertexGradient"
// ({"topLeft", "topRight", "bottomLeft", "bottomRight"} colours), "gradientPreset" (asset name).
// A button entry: "id", "name", "transition" (0-3), "colorBlock" ({"normal", "highlighted",
// "pressed", "selected", "disabled"} colours, "colorMultiplier", "fadeDuration"), "spriteState"
// ({"highlighted", "pressed", "selected", "disabled"} sprite names).
// Absent keys keep the defaults; a key of the wrong type, an enum out of range or a number that
// does not fit refuses the whole asset. Asset names resolve against the live assets of that kind;
// an unknown one is logged and left as none. Click sounds are scene components and not stored.
#include <memory>
#include <string>
#include <string_view>

class UI_Themer;

class UI_ThemerReader {
 public:
  // The themer of `text`, or nullptr with a logged error naming `sourceName`.
  static std::shared_ptr<UI_Themer> Read(std::string_view text, std::string_view sourceName);
  // The text form of `themer` (asset references by name).
  static std::string Write(UI_Themer& themer);
};
