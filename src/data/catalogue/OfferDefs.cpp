#include "data/catalogue/OfferDefs.h"

#include "data/charts/CalendarChartData.h"
#include "data/charts/LocalizationChartData.h"

std::string SecondAmpersandElement(const std::string& inCell) {
  const size_t first = inCell.find('&');
  if (first == std::string::npos) return std::string();
  const size_t second = inCell.find('&', first + 1);
  return inCell.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

void MemberBenefitDef::LoadEntry() {
  BaseDef::LoadEntry();
  title = LoadString("Title");
  description = LoadString("Description");
  icon = LoadString("Icon");
  URL = LoadString("URL");
  isNew = LoadBool("IsNew");
}

std::string MemberBenefitDef::GetLocalizedTitle() const { return LocalizationChartData::GetString(title); }
std::string MemberBenefitDef::GetLocalizedDescription() const { return LocalizationChartData::GetString(description); }
bool MemberBenefitDef::HasURL() const { return !URL.empty() && URL != "-1"; }

void BadgeDef::LoadEntry() {
  BaseDef::LoadEntry();
  TitleDefID = LoadString("Title");
  DescriptionDefID = LoadString("Description");
  ImageDefID = LoadString("Image");
  Flippable = LoadBool("Flippable");
  ShowLevel = LoadBool("ShowLevel");
  Offset = LoadFloat("Offset");
  LabelColor = LoadColor("Color");
}

void HighlightDef::LoadEntry() {
  BaseDef::LoadEntry();
  localizationDefID = LoadString("LocalizationRef");
  buttonLocalizationDefID = LoadString("ButtonLocalizationRef");
  itemDefID = LoadString("ItemRef");
  storeDefID = LoadString("StoreRef");
  imageDefID = LoadString("ImageRef");
  movieDefID = LoadString("MovieRef");
  titleDefID = LoadString("Title");
}

std::string HighlightDef::ItemDefID() const { return SecondAmpersandElement(itemDefID); }
std::string HighlightDef::StoreDefID() const { return storeDefID == "-1" ? std::string() : SecondAmpersandElement(storeDefID); }

void CollectionsDef::LoadEntry() {
  BaseDef::LoadEntry();
  titleLocDefID = LoadString("Title");
  iconDefID = LoadString("Icon");
  categoryLocDefID = LoadString("Category");
  requiredLevel = LoadInt("LevelRequirement");
  collectionLists = LoadStringList("CollectionLists", true).value_or(StringList{});
  isDisabled = LoadBool("IsDisabled");
  sortOrder = LoadInt("SortId");
  prizeRef = LoadString("PrizeRef");
  calendarDefID = LoadString("CalendarRef");
  backgroundImageRef = LoadString("BackgroundImageRef");
}

bool CollectionsDef::IsAvailable() const {
  if (isDisabled) return false;
  if (calendarDefID == "-1") return true;
  const std::shared_ptr<CalendarDef> calendar = CalendarChartData::GetDefWithDefID(calendarDefID, true);
  return !calendar || calendar->IsAvailable();
}

void BundleIDDef::LoadEntry() {
  BaseDef::LoadEntry();
  path = LoadString("Path");
}
