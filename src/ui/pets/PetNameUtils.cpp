/*
 * Turns a pet's name ids into display text; with no bar, or several, the whole string is one
 * lookup.
 */
#include "ui/pets/PetNameUtils.h"

#include "model/ItemDefs.h"

std::string PetNameUtils::GetLocalizedName(const std::string& nameIds) {
  const size_t bar = nameIds.find('|');
  if (bar == std::string::npos || nameIds.find('|', bar + 1) != std::string::npos)
    return ItemDefs::LocalizedString(nameIds);
  return ItemDefs::LocalizedString(nameIds.substr(0, bar)) + " " + ItemDefs::LocalizedString(nameIds.substr(bar + 1));
}
