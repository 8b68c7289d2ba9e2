/*
 * Fills the four colour ids of a record, either from given texts with gaps closed from a def's
 * first colour set, or from consecutive fields of a reply.
 */
#include "model/ItemColors.h"

#include <vector>

#include "model/ItemDefs.h"
#include "net/wire/XtReader.h"

ItemColors ItemColors::WithDefaults(const BaseDef* def, const std::string& color1, const std::string& color2,
                                    const std::string& color3, const std::string& color4) {
  // With all four given the def is not consulted at all.
  if (!color1.empty() && !color2.empty() && !color3.empty() && !color4.empty()) return {color1, color2, color3, color4};
  const std::vector<std::string> defaults = ItemDefs::FirstColorSet(def);
  const auto pick = [&](const std::string& given, size_t position) {
    if (!given.empty()) return given;
    // A short default set leaves the rest empty: with two entries, position 2 gives an empty text.
    return position < defaults.size() ? defaults[position] : std::string();
  };
  return {pick(color1, 0), pick(color2, 1), pick(color3, 2), pick(color4, 3)};
}

void ItemColors::Read(XtReader& reader) {
  // Copied straight from the reply's fields, without a temporary text per colour.
  const int32_t first = reader.CursorIndex();
  c1.assign(reader.At(first));
  c2.assign(reader.At(first + 1));
  c3.assign(reader.At(first + 2));
  // At reads by index, so the cursor must step over those three fields before ReadDefId takes the
  // fourth.
  reader.Skip(3);
  c4 = reader.ReadDefId();
}
