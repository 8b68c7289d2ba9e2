#include "ui/customize/UI_SelectName.h"

#include <algorithm>

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "ui/pets/PetNameUtils.h"
#include "ui/pets/UI_Window_PetShop_CreateName.h"
#include "util/misc/NameWords.h"

Engine::MemberTable UI_SelectName::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_SelectName>("UI_SelectName").Field("barrelNumber", &UI_SelectName::barrelNumber).Build();
}
KVRT_BUNDLE_COMPONENT(UI_SelectName);

const std::vector<std::string>& UI_SelectName::Words() {
  if (!wordsRead_) {
    wordsRead_ = true;
    if (const auto list = PetNameUtils::GetNameDefListForBarrel(barrelNumber)) words_ = *list;
  }
  return words_;
}

std::string UI_SelectName::Shown(const std::string& wordDefId) const {
  return NameWords::Form(wordDefId, showFemale_).value_or("");
}

void UI_SelectName::SelectRandomName() {
  const std::string id = NameWords::RandomEntry(Words());
  if (!id.empty()) SelectNameById(id);
}

bool UI_SelectName::SelectNameById(const std::string& wordDefId) {
  const std::vector<std::string>& words = Words();
  if (std::find(words.begin(), words.end(), wordDefId) == words.end()) return false;
  localizedID = wordDefId;
  selectedName = Shown(wordDefId);
  UI_Window_PetShop_CreateName* window = UI_Window_PetShop_CreateName::instance();
  if (barrelNumber == 2) {
    const bool female = NameWords::IsFemale(wordDefId);
    if (female != lastFemale_) {
      lastFemale_ = female;
      if (window) window->UpdateSecondBarrelLabelsWithGender(female);
    }
  }
  if (window) window->UpdateName();
  return true;
}

void UI_SelectName::SelectNameByString(const std::string& name) {
  for (const std::string& id : Words()) {
    const std::string shown = Shown(id);
    if (shown.empty() || name.find(shown) == std::string::npos) continue;
    SelectNameById(id);
    if (UI_Window_PetShop_CreateName* window = UI_Window_PetShop_CreateName::instance()) window->OnFoundName();
  }
}

void UI_SelectName::UpdateLabelsWithGender(bool female) {
  showFemale_ = female;
  if (localizedID != kNoWord) selectedName = Shown(localizedID);
}
