/*
 * Fixed switch tables that turn the account's language id into a device language, a localised name
 * or a ticket field value, and a device language back into an id. They keep no state and do not
 * call one another. Their default branches serve English and unlisted values alike, so an
 * unexpected id gives a usable result instead of an error.
 */
#include "model/LanguageIDUtil.h"

#include "model/ItemDefs.h"

Engine::SystemLanguage LanguageIDUtil::LanguageIdToSystemLanguage(LanguageId id) {
  switch (id) {
    case LanguageId::Spanish: return Engine::SystemLanguage::Spanish;
    case LanguageId::Portuguese: return Engine::SystemLanguage::Portuguese;
    case LanguageId::French: return Engine::SystemLanguage::French;
    case LanguageId::German: return Engine::SystemLanguage::German;
    case LanguageId::Russian: return Engine::SystemLanguage::Russian;
    // English has no case of its own. An id such as 5 lands here too, so converting it back with
    // SystemLanguageToLanguageId gives 0, not 5.
    default: return Engine::SystemLanguage::English;
  }
}

LanguageId LanguageIDUtil::SystemLanguageToLanguageId(Engine::SystemLanguage language) {
  switch (language) {
    case Engine::SystemLanguage::French: return LanguageId::French;
    case Engine::SystemLanguage::German: return LanguageId::German;
    case Engine::SystemLanguage::Portuguese: return LanguageId::Portuguese;
    case Engine::SystemLanguage::Russian: return LanguageId::Russian;
    case Engine::SystemLanguage::Spanish: return LanguageId::Spanish;
    default: return LanguageId::English;
  }
}

std::string LanguageIDUtil::GetLanguageString(LanguageId id) {
  switch (id) {
    case LanguageId::Spanish: return ItemDefs::LocalizedString("27434");
    case LanguageId::Portuguese: return ItemDefs::LocalizedString("27433");
    case LanguageId::French: return ItemDefs::LocalizedString("27437");
    case LanguageId::German: return ItemDefs::LocalizedString("27436");
    case LanguageId::Russian: return ItemDefs::LocalizedString("39857");
    default: return ItemDefs::LocalizedString("27435");
  }
}

// Unlike GetLanguageString, this returns fixed literals that do not pass through LocalizedString.
std::string LanguageIDUtil::GetZendDeskLanguageTicketFieldString(LanguageId id) {
  switch (id) {
    case LanguageId::Spanish: return "lang_es";
    case LanguageId::Portuguese: return "lang_pt";
    case LanguageId::French: return "lang_fr";
    case LanguageId::German: return "lang_gr";
    case LanguageId::Russian: return "lang_rus";
    default: return "lang_en";
  }
}
