/*
 * Reads the rows of the reading content into defs and decides which of them can be shown now. Each
 * LoadEntry lets its base class read first and then takes its own columns, mostly keeping ids of
 * other defs instead of resolving them. Lore books and cutscenes resolve theirs on first request
 * through small caches, so LoadEntry has to run before those getters. Availability is worked out
 * afresh on each call from the current time, a calendar or a world state.
 */
#include "data/features/BookDefs.h"

#include "data/charts/CalendarChartData.h"
#include "data/charts/CutsceneChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/features/FeatureCells.h"
#include "data/features/StoryFlagsSeam.h"
#include "engine/Application.h"
#include "util/TextUtf16.h"
#include "util/core/CoreDateUtils.h"

using FeatureCells::ListOrEmpty;
using FeatureCells::RemoveDate;

namespace {

// The reference points into the cache, so it lives as long as the def that owns it. The id matters
// only on the first call; later calls return the kept text.
const std::string& CachedText(std::optional<std::string>& cache, const std::string& id) {
  if (!cache) cache = LocalizationChartData::GetString(id);
  return *cache;
}

// Parses the text on the first call only and hands back a copy of the kept colour.
Engine::Color CachedColor(std::optional<Engine::Color>& cache, const std::string& text) {
  if (!cache) cache = ParsableDefBase::LoadColorAsString(text);
  return *cache;
}

}  // namespace

void VelmoraJournalDef::LoadEntry() {
  BaseDef::LoadEntry();
  folderName = LoadString("FolderName");
  pageUrl = LoadString("PageTexture");
  tabUrl = LoadString("TabTexture");
  countryCode = LoadString("CountryCode");
  memberStatus = static_cast<EMemberStatus>(LoadInt("MemberStatus"));
  movieRef = LoadString("MovieRef");
  highlightRef = LoadString("HighlightRef");
  SetOperatingSystems(LoadString("OS"));
  _dateAdd = LoadDate("DateAdd");
  // The shift by one day keeps the named day itself inside the range: a stored midnight of 10 June
  // becomes midnight of 11 June. An unset date of 0 stays 0.
  _dateRemove = RemoveDate(LoadDate("DateRemove"));
}

bool VelmoraJournalDef::IsAvailable() const {
  const bool inRange = CoreDateUtils::IsDateInRange(CoreDateUtils::CurrentTimeTicks(), _dateAdd, _dateRemove);
  // These pages need both their own dates and the world state; the other special page below drops
  // its dates.
  if (defID == "74587") return inRange && StoryFlagsSeam::SelchaStatueRestored();
  if (defID == "94697" || defID == "94699") return inRange && StoryFlagsSeam::JackalopesEnabled();
  if (defID == "90993") {
    // The calendar alone decides for this page, so inRange is ignored. If the calendar def is not
    // found, the page is unavailable.
    const auto calendar = CalendarChartData::GetDefWithDefID("90973", true);
    return calendar && calendar->IsAvailable();
  }
  return inRange;
}

// Returns at least one part: an empty text gives one empty part, "a,,b" gives "a", "" and "b", and
// a trailing comma adds an empty part at the end.
std::vector<std::string> VelmoraJournalDef::SplitStringToStrings(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    out.push_back(text.substr(start, comma == std::string::npos ? comma : comma - start));
    if (comma == std::string::npos) return out;
    start = comma + 1;
  }
}

void VelmoraJournalDef::SetOperatingSystems(const std::string& cell) {
  // Assigned first, so a second call does not inherit the earlier result. The empty cell needs
  // this test of its own because its single empty part can't match below.
  validOperatingSystem = cell.empty();
  // A substring search tolerates blanks and extra text around the name: "iOS, Android" splits into
  // "iOS" and " Android", and the second part matches.
  for (const std::string& part : SplitStringToStrings(cell))
    if (TextUtf16::ToLowerInvariant(part).find("android") != std::string::npos) validOperatingSystem = true;
}

void JourneyBookItemDef::LoadEntry() {
  PurchasableDef::LoadEntry();
  nameDefID = LoadString("LocalizedName");
  factDefID = LoadString("LocalizedFactText");
  factImages = ListOrEmpty(LoadStringList("ImageRefArray"));
  silhouetteDefID = LoadString("SilhouetteImageRef");
  modelBundleID = LoadString("ModelBundleID");
}

void JourneyBookRegionDef::LoadEntry() {
  BaseDef::LoadEntry();
  nameDefID = LoadString("LocalizedName");
  rewardDefID = LoadString("RewardRef");
  pageImageDefID = LoadString("PageImageRef");
}

bool CalendarGate::IsAvailable(const std::string& calendarDefId) {
  // A failed lookup is tried again on the next call. Once a calendar is kept, the id passed in no
  // longer has an effect, so one gate must serve one def.
  if (!calendar_ && !calendarDefId.empty()) calendar_ = CalendarChartData::GetDefWithDefID(calendarDefId, true);
  return calendar_ && calendar_->IsAvailable();
}

void CutsceneDef::LoadEntry() {
  BaseDef::LoadEntry();
  _titleDefId = LoadString("Title");
  lines = ListOrEmpty(LoadStringList("Lines"));
  _calendarDefId = LoadString("Availability");
  imageDefId = LoadString("Image");
}

const std::string& CutsceneDef::LocalizedTitle() { return CachedText(localizedTitle_, _titleDefId); }

void LoreBookDef::LoadEntry() {
  BaseDef::LoadEntry();
  _titleDefId = LoadString("Title");
  _descriptionDefId = LoadString("Description");
  imageDefId = LoadString("Icon");
  cutsceneDefIds = ListOrEmpty(LoadStringList("Scenes"));
  // The colours stay as text here and are parsed when first asked for.
  _primaryColorString = LoadString("PrimaryColor");
  _secondaryColorString = LoadString("SecondaryColor");
  _tertiaryColorString = LoadString("TertiaryColor");
  _calendarDefId = LoadString("CalendarRef");
  theme = static_cast<LoreBookTheme>(LoadInt("Theme"));
}

const std::string& LoreBookDef::LocalizedTitle() { return CachedText(localizedTitle_, _titleDefId); }
const std::string& LoreBookDef::LocalizedDescription() { return CachedText(description_, _descriptionDefId); }

const std::vector<std::shared_ptr<CutsceneDef>>& LoreBookDef::Cutscenes() {
  // The optional tells "not built yet" from "built but empty", so a book without scenes is not
  // rebuilt on each call.
  if (!cutscenes_) {
    cutscenes_.emplace();
    // An id without a def still adds an empty pointer. That keeps entry i in step with
    // cutsceneDefIds[i], and callers must check each entry before using it.
    for (const std::string& id : cutsceneDefIds) cutscenes_->push_back(CutsceneChartData::GetDefWithDefID(id, true));
  }
  return *cutscenes_;
}

Engine::Color LoreBookDef::PrimaryColor() { return CachedColor(primaryColor_, _primaryColorString); }
Engine::Color LoreBookDef::SecondaryColor() { return CachedColor(secondaryColor_, _secondaryColorString); }
Engine::Color LoreBookDef::TertiaryColor() { return CachedColor(tertiaryColor_, _tertiaryColorString); }

void EBookDef::LoadEntry() {
  LocalizedNameBundledDef::LoadEntry();
  miniGameRef = LoadString("MiniGameRef");
}

void MovieDef::LoadEntry() {
  BaseDef::LoadEntry();
  url = LoadString("URL");
  localizedNameID = LoadString("LocalizedName");
  iconBundleID = LoadString("IconBundleID");
  _dateAddiOS = LoadDate("DateAddIOS");
  _dateRemoveiOS = RemoveDate(LoadDate("DateRemoveIOS"));
  _dateAdd = LoadDate("DateAdd");
  _dateRemove = RemoveDate(LoadDate("DateRemove"));
  const int32_t os = LoadInt("SpecificOS");
  // -1 becomes None, which leaves the movie open to both platforms in IsAvailable.
  specificOS = os == -1 ? SpecificOS::None : static_cast<SpecificOS>(os);
  localize = LoadBool("Localize");
}

bool MovieDef::IsAvailable() const {
  using Engine::RuntimePlatform;
  const RuntimePlatform platform = Engine::Application::platform();
  const bool desktop = platform == RuntimePlatform::OSXPlayer || platform == RuntimePlatform::WindowsPlayer;
  // In the editor on a desktop platform each movie counts as available, whatever its platform or
  // dates.
  if (Engine::Application::isEditor() && desktop) return true;
  const bool iOS = platform == RuntimePlatform::IPhonePlayer;
  if (specificOS == SpecificOS::Android && platform != RuntimePlatform::Android) return false;
  if (specificOS == SpecificOS::iOS && !iOS) return false;
  const int64_t now = CoreDateUtils::CurrentTimeTicks();
  // Either iOS date, once set, replaces both general dates on iOS. With only an iOS remove date
  // the movie is open until then, even if the general add date lies ahead. With neither set,
  // control falls through to the general dates.
  if (iOS) {
    if (_dateAddiOS > 0) return now >= _dateAddiOS && (_dateRemoveiOS < 1 || now < _dateRemoveiOS);
    if (_dateRemoveiOS > 0) return now < _dateRemoveiOS;
  }
  const bool ok = _dateRemove < 1 || now < _dateRemove;
  // A date below 1 means no limit on that side. The add moment is included and the shifted remove
  // moment is not.
  return _dateAdd < 1 ? ok : ok && now >= _dateAdd;
}

void FactsDef::LoadEntry() {
  PurchasableDef::LoadEntry();
  fact = LoadString("Fact");
  backgroundBundleID = LoadString("BackgroundBundleID");
  imageBundleIDs = ListOrEmpty(LoadStringList("ImageBundleID"));
  // Unlike the lore book's colours, these are parsed while loading.
  backgroundColor = LoadColor("BackgroundColor");
  fontTitleColor = LoadColor("TitleFontColor");
  fontBodyColor = LoadColor("BodyFontColor");
  imageBackgroundColor = LoadColor("ImageBackgroundColor");
}
