/*
 * Picks the word list for each barrel of a teleporter name; only the noun list depends on the
 * language.
 */
#include "data/names/TeleporterUtils.h"

#include "core/CoreGlobalSettingsManager.h"
#include "data/names/NameWords.h"

std::optional<std::vector<std::string>> TeleporterUtils::GetNameDefListForBarrel(int barrel) {
  if (barrel == 0) return NameWords::List("57708");
  if (barrel != 1) return std::nullopt;
  const bool english = CoreGlobalSettingsManager::language() == Engine::SystemLanguage::English;
  return NameWords::List(english ? "87454" : "57725");
}
