/*
 * Looks up culture records in one constant table that is built on the first call and lives until
 * the program ends, so returned pointers stay valid. A language is first mapped to a name, which
 * is then searched for.
 */
#include "util/CultureData.h"

#include <utility>

namespace {

const std::vector<CultureData>& Table() {
  static const std::vector<CultureData> table = {
#include "util/CultureTable.inc"
  };
  return table;
}

}  // namespace

const CultureData* CultureData::ForName(std::string_view name) {
  for (const CultureData& culture : Table())
    if (culture.name == name) return &culture;
  return nullptr;
}

const CultureData* CultureData::ForLanguage(Engine::SystemLanguage language) {
  using Engine::SystemLanguage;
  static const std::pair<SystemLanguage, std::string_view> names[] = {
      {SystemLanguage::English, "en-US"}, {SystemLanguage::French, "fr-FR"},     {SystemLanguage::German, "de-DE"},
      {SystemLanguage::Spanish, "es-ES"}, {SystemLanguage::Portuguese, "pt-BR"}, {SystemLanguage::Russian, "ru-RU"},
  };
  for (const auto& [lang, name] : names)
    if (lang == language) return ForName(name);
  return nullptr;
}

// Relies on the table having English as its first row.
const CultureData& CultureData::English() { return Table().front(); }
