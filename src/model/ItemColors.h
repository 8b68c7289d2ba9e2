#pragma once
// The four colour def ids of a coloured record.
#include <string>

class BaseDef;
class XtReader;

struct ItemColors {
  std::string c1, c2, c3, c4;

  // Each empty colour takes the entry of its position in the def's first colour variant.
  static ItemColors WithDefaults(const BaseDef* def, const std::string& color1, const std::string& color2,
                                 const std::string& color3, const std::string& color4);
  // Colours 1 to 4, one field each; fewer fields raise XtReadError.
  void Read(XtReader& reader);
};
