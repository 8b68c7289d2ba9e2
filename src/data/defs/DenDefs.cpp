/*
 * Fills the den defs from their chart rows and answers questions about them. Each LoadEntry runs
 * its base class first and then copies cells into fields; a den item also parses its "Logic" cell
 * into logicKeys_. LogicKey looks keys up there, and the typed readers on top of it turn a missing
 * or wrongly typed value into "" or 0, which token, chest, gift and attachment queries rely on.
 * Ids found that way are resolved through the chart classes at each call, while a den item's
 * colours and a den's hot-spot locations are gathered on first use and then kept.
 */
#include "data/defs/DenDefs.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "data/charts/AvatarChartData.h"
#include "data/catalogue/PrizeDefs.h"
#include "data/charts/BundleIDChartData.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/ColorChartData.h"
#include "data/charts/DenChartData.h"
#include "data/charts/HotSpotLocationChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/LevelOverrideChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/PrizeChartData.h"
#include "data/charts/PrizeChestChartData.h"
#include "data/charts/defines/PrizeChestDefDefines.h"
#include "data/features/HotSpotDefs.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "util/CoreTransformExtensions.h"
#include "data/defs/ListCells.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"

namespace {


// Gives the sort key of an id: "12" becomes 12, and a text that does not parse as a 64-bit integer
// counts as 0.
int64_t DenIdNumber(const std::string& id) {
  int64_t n = 0;
  return Invariant::TryParseInt64(id, n) ? n : 0;
}

// Resolves a list of ids to defs in list order, leaving out ids without a def and repeats. Repeats
// are found by comparing pointers, so ids a, b, a give two entries when the chart returns the same
// object for a. No list id gives nullopt, whereas an unknown list or one with no resolvable id
// gives an empty vector; callers can tell the two apart.
template <class TDef, class TChart>
std::optional<std::vector<std::shared_ptr<TDef>>> UniqueDefsOfList(const std::string& listDefID) {
  if (listDefID.empty()) return std::nullopt;
  std::vector<std::shared_ptr<TDef>> out;
  // value_or returns a vector by value, which the loop keeps alive even though the optional it
  // came from is already gone.
  for (const std::string& id : ListChartData::GetListWithDefID(listDefID).value_or(std::vector<std::string>{})) {
    auto def = TChart::GetDefWithDefID(id, true);
    if (def && std::find(out.begin(), out.end(), def) == out.end()) out.push_back(std::move(def));
  }
  return out;
}

}  // namespace

DenAccessoryDef::DenAccessoryDef() = default;
// A copy shares the parsed logic object with its source. The object is const and a reload replaces
// the pointer, so reloading one def does not change the other's keys.
DenAccessoryDef::DenAccessoryDef(const DenAccessoryDef& other) = default;
DenAccessoryDef& DenAccessoryDef::operator=(const DenAccessoryDef& other) = default;
DenAccessoryDef::~DenAccessoryDef() = default;

void DenAccessoryDef::LoadEntry() {
  PurchasableDef::LoadEntry();
  // Entries whose value is not an integer are skipped: {"12": 3, "15": "x"} keeps only 12 -> 3,
  // and pet 15 then gets the default multiplier of 1.
  if (const nlohmann::json* odds = GetLogicJson("petOddsMultipliers"); odds && odds->is_object()) {
    adoptionTokenPetOddsMultipliers.emplace();
    for (const auto& [id, value] : odds->items())
      if (value.is_number_integer()) (*adoptionTokenPetOddsMultipliers)[id] = value.get<int32_t>();
  }
  bundleTag = LoadString("BundleTag");
  // The enums have a fixed int32_t base, so a number without an enumerator, such as -1, is stored
  // as it is and simply equals none of the named kinds.
  itemLocation = static_cast<EItemLocation>(LoadInt("ItemLocation"));
  itemType = static_cast<EItemType>(LoadInt("ItemType"));
  sortTags = ListOrEmpty(LoadStringList("SortTag"));
  colorDefIDs = LoadColorRefList("ColorList");
  allowedPetIDs = ListOrEmpty(LoadStringList("AllowedPets"));
  // Compares by number because text order would put "10" before "9". Ids that are no numbers all
  // count as 0 and, the sort being stable, keep their order from the cell.
  std::stable_sort(allowedPetIDs.begin(), allowedPetIDs.end(),
                   [](const std::string& a, const std::string& b) { return DenIdNumber(a) < DenIdNumber(b); });
  allowAllPets = LoadBool("AllowAllPets");
  replaceOnPurchaseRefArray = ListOrEmpty(LoadStringList("ReplaceOnPurchaseRefArray"));
  canClimb = LoadBool("CanClimb");
  canStack = LoadBool("CanStack");
  canStackOn = LoadBool("CanStackOn");
  hotSpotItem = LoadBool("HotSpotItem");
  flipWallAlignment = LoadBool("FlipWallAlignment");
  tableScale = LoadFloat("TableScale");
  tablePosition = LoadVector3("TablePosition");
  tableRotation = LoadVector3("TableRotation");
  uvScrollSpeed = LoadVector2("UVScrollSpeed");
  scale = LoadFloat("Scale");
  behaviorType = static_cast<BehaviorType>(LoadInt("BehaviorType"));
  // Cleared first, so that a reload whose "Logic" cell is absent or holds no object does not keep
  // the keys of the earlier row.
  logicKeys_.reset();
  if (const std::string* logic = Cell("Logic")) {
    // With exceptions turned off, malformed text yields a discarded value, which is_object()
    // rejects, so a bad cell does not abort loading.
    nlohmann::json parsed = nlohmann::json::parse(*logic, nullptr, false);
    if (parsed.is_object()) logicKeys_ = std::make_shared<const nlohmann::json>(std::move(parsed));
  }
  imageRef = LoadString("ImageRef");
}

// The pointer leads into the object held by logicKeys_, so it must not be kept across a LoadEntry.
// A key whose value is JSON null still gives a non-null pointer; the readers' type checks turn it
// into their default.
const nlohmann::json* DenAccessoryDef::LogicKey(std::string_view key) const {
  if (!logicKeys_) return nullptr;
  const auto it = logicKeys_->find(key);
  return it == logicKeys_->end() ? nullptr : &*it;
}

std::string DenAccessoryDef::GetLogicString(std::string_view key) const {
  const nlohmann::json* value = LogicKey(key);
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

// Reads 64 bits before narrowing, so 3000000000 gives 0 instead of a wrapped negative number. A
// fraction or a quoted number gives 0 too.
int32_t DenAccessoryDef::GetLogicInt(std::string_view key) const {
  const nlohmann::json* value = LogicKey(key);
  if (!value || !value->is_number_integer()) return 0;
  const int64_t v = value->get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int32_t>(v);
}

// Integers are accepted as well: a value of 2 reads as 2.0f.
float DenAccessoryDef::GetLogicFloat(std::string_view key) const {
  const nlohmann::json* value = LogicKey(key);
  return value && value->is_number() ? value->get<float>() : 0.0f;
}

// Not const because the first call fills the cache. The returned reference points into this def
// and lasts no longer than it.
const std::vector<std::vector<Engine::Color>>& DenAccessoryDef::colors() {
  if (!_colors) _colors = ColorChartData::PrimaryColorLists(colorDefIDs, defName);
  return *_colors;
}

std::string DenAccessoryDef::EcoItemPowerMessage() const {
  return LocalizationChartData::Format("62767", {FormatArg(EcoPower())});
}

std::string DenAccessoryDef::EcoItemInfoMessage() const {
  if (behaviorType == BehaviorType::Eco_Consumer)
    return LocalizationChartData::GetString("62720") + " " + EcoItemPowerMessage();
  return LocalizationChartData::GetString("62751");
}

std::optional<std::vector<std::shared_ptr<AvatarDef>>> DenAccessoryDef::AnimalTokenList() const {
  return UniqueDefsOfList<AvatarDef, AvatarChartData>(GetLogicString("animalList"));
}

std::optional<std::vector<std::shared_ptr<DenDef>>> DenAccessoryDef::DenTokenList() const {
  return UniqueDefsOfList<DenDef, DenChartData>(GetLogicString("denList"));
}

std::optional<std::string> DenAccessoryDef::LocalizedScrapNote() const {
  const std::string id = GetLogicString("scrapNoteDefId");
  if (id.empty()) return std::nullopt;
  return LocalizationChartData::GetString(id);
}

bool DenAccessoryDef::IsMemberOnlyMasterpieceFrame() const {
  const auto ids = ListChartData::GetListWithDefID("82310");
  return ids && std::find(ids->begin(), ids->end(), defID) != ids->end();
}

// The key must hold a JSON integer, which is turned back into the text id the chart expects.
std::shared_ptr<CalendarDef> DenAccessoryDef::GetCalendarOpenDate() const {
  return CalendarChartData::GetDefWithDefID(Invariant::ToString(GetLogicInt("openOnDateDefId")), true);
}

// Follows item to prize to chests; a missing prize or chest list ends in false, and a chest that
// cannot be found is passed over.
bool DenAccessoryDef::IsAllAccessoriesChest() const {
  const std::string prizeID = GetLogicString("prizeListDef");
  if (prizeID.empty()) return false;
  const auto prize = PrizeChartData::GetDefWithDefID(prizeID, true);
  if (!prize || !prize->prizeChestRefArray) return false;
  for (const std::string& chestID : *prize->prizeChestRefArray) {
    const auto chest = PrizeChestChartData::GetDefWithDefID(chestID, true);
    if (chest && chest->defID == PrizeChestDefDefines::ALLACCESSORIES) return true;
  }
  return false;
}

void DenAccessoryDef::AttachBundleID(Engine::Transform* parent) const {
  const std::string attachID = GetLogicString("attachBundleID");
  if (attachID.empty()) return;
  const Engine::Ref<Engine::Transform> target(parent);
  // The callback may run after this call has returned, so it captures copies and not the def
  // itself. The parent is held through a Ref and tested again on arrival.
  SharedUtils::DownloadBundle(attachID, parent, [target, nodeName = GetLogicString("attachNodeName")](Engine::GameObject* model) {
    if (!model) return;
    Engine::Transform* own = model->transform();
    if (Engine::Transform* p = target.get(); p && !nodeName.empty()) {
      if (Engine::Transform* node = CoreTransformExtensions::FindChildByName(p, nodeName, false, true, false)) {
        own->SetParent(node, false);
        own->SetLocalScale(Engine::Vector3{1, 1, 1});
        own->SetLocalRotation(Engine::Quaternion::identity());
      }
    }
    // Done last and outside the branch: the position is relative to whichever parent the model
    // ends up with, named node or not.
    own->SetLocalPosition(Engine::Vector3{});
  });
}

// Looks at the key itself because GetLogicInt gives 0 both for an absent key and for a written 0:
// "maxGifts" of 0 stays 0, while no key gives 10.
int32_t DenAccessoryDef::MaxGiftCount() const {
  if (behaviorType != BehaviorType::GiftStation) return 0;
  const nlohmann::json* value = LogicKey("maxGifts");
  return value && value->is_number_integer() ? GetLogicInt("maxGifts") : 10;
}

int32_t DenAccessoryDef::GetAdoptionTokenPetOddsMultiplier(const std::string& petDefID) const {
  if (!adoptionTokenPetOddsMultipliers) return 1;
  const auto it = adoptionTokenPetOddsMultipliers->find(petDefID);
  return it == adoptionTokenPetOddsMultipliers->end() ? 1 : it->second;
}

// Both an empty reference and "-1" stand for no image of its own, so the shared icon of the
// inventory type is used.
std::string DenAccessoryDef::IconDefIDOfClass() const {
  if (imageRef.empty() || imageRef == "-1") return SharedUtils::GetInventoryTypeIcon(InventoryType::DenAccessory);
  return imageRef;
}

std::optional<std::string> DenAccessoryDef::LocalizedNameOfClass() {
  if (behaviorType == BehaviorType::Masterblock) return LocalizationChartData::GetString("61892");
  if (behaviorType == BehaviorType::Masterpiece) return LocalizationChartData::GetString("53630");
  return std::nullopt;
}

void DenAccessorySortDef::LoadEntry() {
  BaseDef::LoadEntry();
  imageRef = LoadString("ImageRef");
  localizationRef = LoadString("LocalizationRef");
}

void DenAudioDef::LoadEntry() {
  PurchasableDef::LoadEntry();
  audioMusicDefId = LoadString("AudioMusicRef");
  imageDefId = LoadString("ImageRef");
}

void DenDef::LoadEntry() {
  PurchasableDef::LoadEntry();
  imageChartRef = LoadString("ImageChartRef");
  levelRef = LoadString("LevelRef");
  localizedName = LoadString("LocalizedName");
  environmentType = static_cast<LevelEnvironmentType>(LoadInt("EnvironmentType"));
  defaultDenAudioDefId = LoadString("DefaultDenAudio");
}

const std::map<std::string, std::shared_ptr<HotSpotLocationDef>>& DenDef::locationDefs() {
  if (!locationDefs_) FindAllLocationDefs();
  return *locationDefs_;
}

// Scans the whole location chart. The map is created before the loop, so a den without locations
// also counts as gathered and is not scanned for again. std::move is only a cast here; the pointer
// is emptied inside the assignment, after defID has been read for the key.
void DenDef::FindAllLocationDefs() {
  locationDefs_.emplace();
  for (const std::string& id : HotSpotLocationChartData::GetDefIDs())
    if (auto location = HotSpotLocationChartData::GetDefWithDefID(id, true); location && location->denRef == defID)
      (*locationDefs_)[location->defID] = std::move(location);
}

// Only the first override counts, and the name test is case-sensitive. A missing level, an empty
// override list or an unknown first override gives false.
bool DenDef::isWallpaperHotspotDen() const {
  const auto level = LevelChartData::GetDefWithDefID(levelRef, true);
  if (!level || !level->levelOverrideRefs || level->levelOverrideRefs->empty()) return false;
  const auto first = LevelOverrideChartData::GetDefWithDefID(level->levelOverrideRefs->front(), true);
  return first && first->defName.find("Aquarium") == std::string::npos;
}

void EpicDenDef::LoadEntry() {
  BaseDef::LoadEntry();
  const auto names = [this](const char* column) { return ListOrEmpty(LoadStringList(column, '|')); };
  playerNamesEN = names("EnUserNames");
  playerNamesFR = names("FrUserNames");
  playerNamesES = names("EsUserNames");
  playerNamesDE = names("DeUserNames");
  playerNamesPT = names("PtUserNames");
  // The explicit "" default makes an absent calendar read as empty rather than as "Missing".
  calendarRef = LoadString("CalendarRef", "");
}
