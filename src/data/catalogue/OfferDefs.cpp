/*
 * Chart rows become offer defs here: every LoadEntry first runs its base class's load, then copies
 * named columns into fields. References stay as ids or "chart&id" cells and are resolved when a
 * method asks, so availability, highlights and collection contents follow the charts as they are
 * at that moment. Ownership comes through the EconomyNeighbours hook, which may be unset. The two
 * icon functions work as a pair: one starts the load, the other sizes the widget once the texture
 * is there.
 */
#include "data/catalogue/OfferDefs.h"

#include <algorithm>

#include "data/catalogue/EconomyNeighbours.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/HighlightChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/Random.h"
#include "engine/Texture.h"
#include "engine/WidgetKit.h"
#include "util/SharedUtils.h"

// Cuts out what lies between the first '&' and the next one or the end: "List&12" and "List&12&x"
// both give "12", while a bare "12" gives "".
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
  // An absent column becomes an empty list, so GetCollectionInfo can loop over it without a check.
  collectionLists = LoadStringList("CollectionLists", true).value_or(StringList{});
  isDisabled = LoadBool("IsDisabled");
  sortOrder = LoadInt("SortId");
  prizeRef = LoadString("PrizeRef");
  calendarDefID = LoadString("CalendarRef");
  backgroundImageRef = LoadString("BackgroundImageRef");
}

// The disabled flag is tested first and wins over an open calendar. An id that finds no calendar
// leaves the collection on, the reverse of PrizeOverrideDef::IsOverrideActive, where a missing
// calendar means off.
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

// Resolves the lists anew on each call and caches nothing. An item standing in two lists is
// counted and returned twice, in the total as well as in the owned count.
CollectionsDef::CollectionInfo CollectionsDef::GetCollectionInfo() {
  CollectionInfo info;
  const auto& collected = EconomyNeighbours::Env().hasCollectedCollectionItem;
  for (const std::string& listID : collectionLists) {
    const std::shared_ptr<ListDef> list = ListChartData::GetDefWithDefID(listID, true);
    if (!list) continue;
    for (const std::string& id : list->refs) {
      std::shared_ptr<BaseDef> def = BaseDef::GetDef(id, false);
      const auto* item = dynamic_cast<const PurchasableDef*>(def.get());
      if (!item) continue;
      ++info.collectionTotal;
      // Without the ownership hook the owned count stays 0 while the total still grows.
      if (collected && collected(defID, *item)) ++info.collectionOwned;
      // The move comes last because it empties def; item is a plain pointer to the same object and
      // is read before this.
      info.purchasableDefs.push_back(std::move(def));
    }
  }
  return info;
}

void BundlePackDef::LoadEntry() {
  PurchasableDef::LoadEntry();
  avatarAccessories = LoadStringList("AvatarAccessories");
  denAccessories = LoadStringList("DenAccessories");
  denAudio = LoadStringList("DenAudio");
  avatars = LoadStringList("Avatars");
  pets = LoadStringList("Pets");
  dens = LoadStringList("Dens");
  gems = LoadInt("Gems");
  sapphires = LoadInt("Sapphires");
  imageIconRef = LoadString("ImageIconRef");
  imageDetailRef = LoadString("ImageDetailRef");
  marketingMessages = LoadStringList("MarketingMessages");
  bonusMessage = LoadString("BonusMessage");
}

std::optional<std::string> BundlePackDef::GetRandomMarketingMessage() const {
  if (!marketingMessages || marketingMessages->empty()) return std::nullopt;
  // The list is known not to be empty here, so last is at least 0 and the clamp bounds are in
  // order. With three messages last is 2: draws of -1, 0, 1 and 2 pick messages 0, 0, 1 and 2.
  const int32_t last = static_cast<int32_t>(marketingMessages->size()) - 1;
  // SharedUtils::Randomize(0, last): one of -1 .. last, clamped into 0 .. last.
  const int32_t drawn = std::clamp(Engine::Random::Range(-1, last + 1), 0, last);
  return (*marketingMessages)[static_cast<size_t>(drawn)];
}

bool BundlePackDef::IsGreenBundle() const {
  const auto highlight = HighlightChartData::GetDefWithDefID("69149", false);
  if (!highlight) return false;
  const auto item = HighlightChartData::PurchasableToHighlight(*highlight);
  // The cast yields null both for a missing item and for one of another kind, so item->defID is
  // read only when there is a pack to compare.
  return dynamic_cast<const BundlePackDef*>(item.get()) != nullptr && item->defID == defID;
}

void FitIconToWidth(Engine::UITexture* widget, const Engine::Texture* texture, int32_t width) {
  if (!widget) return;
  widget->keepAspectRatio = Engine::AspectRatioSource::BasedOnWidth;
  widget->width = width;
  // The width test keeps the division from hitting zero; without a usable texture the old height
  // stays. The product is taken in 64 bits so that large sizes cannot overflow: width 200 with a
  // 400 by 300 texture gives 200 * 300 / 400 = 150.
  if (texture && texture->width() > 0)
    widget->height = static_cast<int32_t>(static_cast<int64_t>(width) * texture->height() / texture->width());
}

void MemberBenefitDef::GetAndSetIcon(Engine::UITexture* widget, int32_t width) const {
  if (!widget) return;
  widget->keepAspectRatio = Engine::AspectRatioSource::Free;
  // The callback may run after this method has returned, so it captures this reference and the
  // width by value instead of the raw pointer. FitIconToWidth returns early when the reference
  // yields null.
  const Engine::Ref<Engine::UITexture> target(widget);
  SharedUtils::SetIconUsingImageDefID(
      icon, widget, SharedUtils::EImageQuality::High,
      [target, width](Engine::Texture* texture) {
        if (texture) FitIconToWidth(target.get(), texture, width);
      },
      true, true, true);
}
