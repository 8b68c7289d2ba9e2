/*
 * Builds pet records from replies, JSON, charts or other records, and works out their names,
 * expeditions, needs and nurture assignment. The def is set before the rest of a record is parsed
 * or randomized, because default patterns, traits and attributes are taken from it. UpdateStats
 * ages the needs by the time since the last update and then derives happiness from them, loading
 * the decay settings on first use. The nurture assignment lives in the pet's metadata as three
 * text values, which are matched against the user's den items.
 */
#include "model/PetInfo.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "core/logging/Dbg.h"
#include "data/catalogue/TimedOfferDefs.h"
#include "data/charts/AvatarEyeChartData.h"
#include "data/charts/ColorChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "data/defs/ImageDef.h"
#include "data/defs/PetTraitDefs.h"
#include "model/DenAccessoryInfo.h"
#include "model/DenDisplayItemInfo.h"
#include "model/ItemDefs.h"
#include "model/RecordRequests.h"
#include "model/RecordWindows.h"
#include "model/UserInfoMe.h"
#include "net/wire/XtReader.h"
#include "data/names/PetNameUtils.h"
#include "util/CoreListExtensions.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreDateUtils.h"

namespace {

// Ticks from 0001-01-01 to 1601-01-01.
constexpr int64_t kFileTimeEpochTicks = 504'911'232'000'000'000;

// These three metadata keys belong together: the first two identify the assigned den item, the
// third the slot it serves. SetAutoNurtureSlot writes them as a group.
constexpr const char* kAssignedItemInvId = "an_itemInvID";
constexpr const char* kAssignedItemDefId = "an_itemDefID";
constexpr const char* kAssignedSlotIndex = "an_slotIndex";

// A pet def missing from the chart is logged once per id.
void LogMissingPetDef(const std::string& defId) {
  // The set lives as long as the process, and insert tells whether the id is new, so a reply with
  // many pets of one unknown def logs a single line.
  static std::set<std::string> logged;
  if (logged.insert(defId).second) Dbg::LogError("PetInfo: pet def " + defId + " not in the pet chart");
}

// Gives an empty id when the chart is not there or has no def to offer, so callers may store the
// result unchecked.
std::string RandomColorDefId() {
  ColorChartData* chart = ColorChartData::instance();
  if (!chart) return {};
  const auto color = ColorChartData::GetRandomDef();
  return color ? color->defID : std::string();
}

// An absent and an empty flavour both leave the name bare, so no empty brackets appear: "Rex" with
// "Lime" gives "Rex (Lime)".
std::string FlavorSuffixed(const std::string& name, const std::optional<std::string>& flavor) {
  return flavor && !flavor->empty() ? name + " (" + *flavor + ")" : name;
}

}  // namespace

// --- stats ---

void PetInfo::Stats::Read(XtReader& reader) {
  level = reader.ReadInt();
  // A level below 1 ends the stats on the wire right here. Reading on would take the fields that
  // follow, starting with the expedition id, for stats and shift the rest of the record.
  if (level < 1) return;
  // The tier is not sent; it follows from the level, so it has to be renewed whenever a level is
  // read.
  tier = DetermineTier(level);
  xp = reader.ReadDouble();
  energy = reader.ReadDouble();
  dirt = reader.ReadDouble();
  hunger = reader.ReadDouble();
  play = reader.ReadDouble();
  health = reader.ReadDouble();
  lastUpdated = reader.ReadUnixTimestamp();
  sicknessDefId = reader.ReadDefId();
}

// Each bound belongs to the lower tier: level 5 is zero, 6 and 10 are ruby, 11 is emerald, 20 is
// diamond and 21 is rainbow.
PetInfo::Tier PetInfo::Stats::DetermineTier(int32_t inLevel) {
  if (inLevel < 6) return Tier::zero;
  if (inLevel <= 10) return Tier::ruby;
  if (inLevel <= 15) return Tier::emerald;
  if (inLevel <= 20) return Tier::diamond;
  return Tier::rainbow;
}

void PetInfo::Stats::SetStat(PetStat stat, double v) {
  switch (stat) {
    case PetStat::Dirt: dirt = v; break;
    case PetStat::Hunger: hunger = v; break;
    case PetStat::Play: play = v; break;
    case PetStat::Health: health = v; break;
    default: break;
  }
}

float PetInfo::Stats::GetStatAsFloat(PetStat stat) const {
  switch (stat) {
    case PetStat::Dirt: return static_cast<float>(dirt);
    case PetStat::Hunger: return static_cast<float>(hunger);
    case PetStat::Play: return static_cast<float>(play);
    case PetStat::Health: return static_cast<float>(health);
    case PetStat::Energy: return static_cast<float>(energy);
    default: return 0;
  }
}

// The needs run up to 1.0, which counts as full. Energy is measured against the level instead, in
// GetStatToNextEnergyLevel, and so answers false here.
bool PetInfo::Stats::IsFull(PetStat inStat) const {
  switch (inStat) {
    case PetStat::Dirt: return dirt >= 1.0;
    case PetStat::Hunger: return hunger >= 1.0;
    case PetStat::Play: return play >= 1.0;
    case PetStat::Health: return health >= 1.0;
    default: return false;
  }
}

// --- construction ---

PetInfo::PetInfo() { SetRawName(std::nullopt); }
PetInfo::PetInfo(int32_t inInvId) : PetInfo() { invId = inInvId; }
PetInfo::PetInfo(std::shared_ptr<BaseDef> inDef) : PetInfo() { def = std::move(inDef); }
PetInfo::~PetInfo() = default;

PetInfo::PetInfo(int32_t inPetInvId, const std::string& inPetDefId, const std::string& inPetName, int64_t createdTs,
                 const std::string& inPatternDefId, const std::string& inColorBody1DefId,
                 const std::string& inColorBody2DefId, const std::string& inColorPatternDefId,
                 const std::string& inColorEyeDefId, const std::string& inEyeDefId,
                 const std::string& inPersonality1DefID, const std::string& inPersonality2DefID,
                 const std::string& inPersonality3DefID, const std::string& inFavoriteFoodDefID,
                 const std::string& inFavoriteToyDefID)
    : PetInfo() {
  invId = inPetInvId;
  // The def id must be set before the pattern is resolved, since the lookup below goes by defID().
  setDefID(inPetDefId);
  std::string pattern = inPatternDefId;
  // "-1" asks for the def's own pattern. If the def is not found, "-1" itself is stored.
  if (pattern == "-1") {
    const auto petDef = std::dynamic_pointer_cast<AvatarDef>(ItemDefs::GetDef(InventoryType::Pet, defID()));
    if (petDef) pattern = petDef->defaultPatternDefID;
  }
  setPatternDefID(pattern);
  SetLocalizedName(inPetName);
  // createdTs counts 100-nanosecond ticks from 1601, while DateTime counts them from year 1, hence
  // the added epoch: a createdTs of 0 is 1601-01-01.
  dateCreated = DateTime(kFileTimeEpochTicks + createdTs);
  setColorBody1DefID(inColorBody1DefId);
  setColorBody2DefID(inColorBody2DefId);
  setColorPatternDefID(inColorPatternDefId);
  setColorEyeDefID(inColorEyeDefId);
  setEyeDefID(inEyeDefId);
  trait1DefID = inPersonality1DefID;
  trait2DefID = inPersonality2DefID;
  trait3DefID = inPersonality3DefID;
  favoriteFoodDefID = inFavoriteFoodDefID;
  favoriteToyDefID = inFavoriteToyDefID;
}

std::shared_ptr<PetInfo> PetInfo::CopyOf(const ActorInfo& copy) {
  auto record = std::make_shared<PetInfo>();
  // CopyInto is virtual in effect: the source's own type decides how much is carried over, so a
  // source that is no pet fills only the part it shares with one.
  copy.CopyInto(*record);
  return record;
}

void PetInfo::CopyInto(ItemInfo& target) const {
  // The base part is copied for whatever target comes in; the pet fields follow only if the target
  // is a pet too. A new pet field that should survive copying has to be added to this list.
  ActorInfo::CopyInto(target);
  auto* t = dynamic_cast<PetInfo*>(&target);
  if (!t) return;
  t->dateCreated = dateCreated;
  t->trait1DefID = trait1DefID;
  t->trait2DefID = trait2DefID;
  t->trait3DefID = trait3DefID;
  t->favoriteToyDefID = favoriteToyDefID;
  t->favoriteFoodDefID = favoriteFoodDefID;
  t->stats = stats;
  t->expeditionDefID = expeditionDefID;
  t->lastExpeditionStartDate = lastExpeditionStartDate;
  t->adoptedWithToken = adoptedWithToken;
  t->showingTierEffects = showingTierEffects;
  t->adoptedWithGoldToken = adoptedWithGoldToken;
  t->setExtraAvatarOptions(ExtraAvatarOptions());
  t->Attributes = Attributes;
}

void PetInfo::ParseActorInfo(XtReader& reader) {
  // The reads follow the wire order and each one consumes a field, so none may be skipped or
  // moved. The toy comes before the food here, the reverse of the constructor's parameters.
  SetLocalizedName(reader.ReadString());
  dateCreated = reader.ReadUnixTimestampSeconds();
  setColorBody1DefID(reader.ReadDefId());
  setColorBody2DefID(reader.ReadDefId());
  setColorPatternDefID(reader.ReadDefId());
  setColorEyeDefID(reader.ReadDefId());
  setEyeDefID(reader.ReadDefId());
  setPatternDefID(reader.ReadDefId());
  // This works only because FromServer sets the def before parsing; without a pet def the "-1"
  // stays.
  if (patternDefID() == "-1")
    if (const auto petDef = std::dynamic_pointer_cast<AvatarDef>(def)) setPatternDefID(petDef->defaultPatternDefID);
  trait1DefID = reader.ReadDefId();
  trait2DefID = reader.ReadDefId();
  trait3DefID = reader.ReadDefId();
  favoriteToyDefID = reader.ReadDefId();
  favoriteFoodDefID = reader.ReadDefId();
  // Takes one field or nine, depending on the level, so the position of what follows is not fixed.
  stats.Read(reader);
  expeditionDefID = reader.ReadDefId();
  lastExpeditionStartDate = reader.ReadUnixTimestamp();
  adoptedWithToken = reader.ReadBool();
  showingTierEffects = reader.ReadBool();
  adoptedWithGoldToken = reader.ReadBool();
  setExtraAvatarOptions(reader.ReadInt());
  ParseAttributes(reader);
}

bool PetInfo::HasMaterialOverride(bool noGhostEffect) const {
  return adoptedWithGoldToken || ActorInfo::HasMaterialOverride(noGhostEffect);
}

ActorMeshShaderOverrideType PetInfo::MaterialOverrideType(bool noGhostEffect) const {
  const auto look = ActorInfo::MaterialOverrideType(noGhostEffect);
  // Gold yields to any override the base class reports and shows only where that one is None.
  return look == ActorMeshShaderOverrideType::None && adoptedWithGoldToken ? ActorMeshShaderOverrideType::Gold : look;
}

// --- names ---

std::optional<std::string> PetInfo::LocalizedName() const {
  // A name of the pet's own wins. Otherwise the def's name is looked up on each call, and without
  // a pet def there is no name at all.
  if (RawName()) return RawName();
  const auto* petDef = dynamic_cast<const AvatarDef*>(def.get());
  if (!petDef) return std::nullopt;
  return ItemDefs::LocalizedString(petDef->localizedNameID);
}

void PetInfo::SetLocalizedName(const std::optional<std::string>& value) {
  // A leading digit marks the value as name ids to be resolved rather than as finished text. A
  // name meant literally must therefore not start with a digit, or must go through SetRawName.
  if (value && !value->empty() && (*value)[0] >= '0' && (*value)[0] <= '9')
    SetRawName(PetNameUtils::GetLocalizedName(*value));
  else
    SetRawName(value);
}

std::string PetInfo::LocalizedColorName() const { return ItemDefs::ColorName(colorBody1DefID()); }

std::string PetInfo::LocalizedNameWithColor() const {
  return LocalizedNameText() + " (" + LocalizedColorName() + ")";
}

std::string PetInfo::LocalizedNameWithGummyFlavor() const {
  // The metadata holds the id of a localized string, not the flavour's text, so it is looked up
  // before it goes into the brackets.
  const auto flavor = GetMetaDataString(GUMMY_FLAVOR_KEY);
  return FlavorSuffixed(LocalizedNameText(), flavor ? ItemDefs::LocalizedString(*flavor) : std::optional<std::string>());
}

std::string PetInfo::LocalizedNameWithSweetHeartFlavor() const {
  const auto flavor = GetMetaDataString(SWEET_HEART_FLAVOR_KEY);
  return FlavorSuffixed(LocalizedNameText(), flavor ? ItemDefs::LocalizedString(*flavor) : std::optional<std::string>());
}

// --- reading and finding ---

std::shared_ptr<PetInfo> PetInfo::FromServer(XtReader& reader) {
  const std::string defId = reader.ReadDefId();
  return FromServer(defId, reader);
}

std::shared_ptr<PetInfo> PetInfo::FromServer(const std::string& defId, XtReader& reader) {
  auto record = std::make_shared<PetInfo>();
  record->setDefID(defId);
  // An unknown def is logged but the record is still parsed: its fields must be consumed for the
  // next record in the reply to start at the right place.
  if (!record->def) LogMissingPetDef(defId);
  record->Parse(reader);
  return record;
}

std::shared_ptr<PetInfo> PetInfo::FromServer(std::shared_ptr<BaseDef> inDef, XtReader& reader) {
  auto record = std::make_shared<PetInfo>();
  // Only the id is taken from the given def. With a null def the fields are still read, so the
  // reader ends up behind the record either way.
  if (inDef) record->setDefID(inDef->defID);
  record->Parse(reader);
  return record;
}

std::shared_ptr<PetInfo> PetInfo::FromJson(const nlohmann::json& petJson) {
  auto record = std::make_shared<PetInfo>();
  const auto it = petJson.find("defId");
  // Only an integer "defId" is used; if it is missing or of another type, the caller gets a record
  // without a def, not null.
  if (it != petJson.end() && it->is_number_integer()) record->setDefID(Invariant::ToString(it->get<int64_t>()));
  return record;
}

std::shared_ptr<PetInfo> PetInfo::GetByUserNameAndId(const std::string& userName, int32_t petInvId) {
  const auto user = UserInfo::GetByUserName(userName);
  return user ? user->GetPetWithInvId(petInvId, true) : nullptr;
}

// --- def tests ---

bool PetInfo::AdoptedWithToken() const {
  const auto* petDef = dynamic_cast<const AvatarDef*>(def.get());
  // The def can grant this on its own, but without a pet def the answer is false even when the
  // record's flag is set.
  return petDef && (adoptedWithToken || petDef->defaultAdoptedWithToken());
}

bool PetInfo::isExotic() const {
  const auto* petDef = dynamic_cast<const AvatarDef*>(def.get());
  return petDef && petDef->isExotic();
}

// --- expedition ---

bool PetInfo::isOnExpedition() const {
  // An empty id, "-1" and "0" all mean no expedition; isSick treats the sickness id the same way.
  return !expeditionDefID.empty() && expeditionDefID != "-1" && expeditionDefID != "0";
}

std::shared_ptr<ExpeditionDef> PetInfo::expeditionDef() {
  if (!isOnExpedition()) {
    expeditionDef_.reset();
    return nullptr;
  }
  // The def is looked up once and kept, so the time queries built on it can be called often. It is
  // dropped above as soon as the pet has no expedition.
  if (!expeditionDef_)
    expeditionDef_ = std::dynamic_pointer_cast<ExpeditionDef>(ItemDefs::GetDef(InventoryType::Unknown, expeditionDefID));
  return expeditionDef_;
}

DateTime PetInfo::lastExpeditionEndDate() {
  const auto expedition = expeditionDef();
  // A fixed return date in the def overrides the duration, whenever the pet set out.
  if (expedition && expedition->HasReturnDate()) return DateTime(expedition->returnDate);
  // The duration is in hours: a start at 10:00 with 1.5 ends at 11:30. Without a def the end is
  // the start itself.
  return lastExpeditionStartDate.AddHours(expedition ? expedition->duration : 0.0);
}

// Turns negative once the end has passed, so callers who show it should expect that.
TimeSpan PetInfo::expeditionTimeLeft() { return lastExpeditionEndDate() - CoreDateUtils::Now(); }

// The expedition test is needed because a pet at home has its last start as the end date, which
// would otherwise read as complete.
bool PetInfo::isExpeditionComplete() { return isOnExpedition() && CoreDateUtils::Now() >= lastExpeditionEndDate(); }

bool PetInfo::isExpeditionBuffed() {
  const auto* petDef = dynamic_cast<const AvatarDef*>(def.get());
  if (!petDef) return false;
  const auto expedition = expeditionDef();
  // The buff needs the pet's habitat to be the one of the expedition; with either def absent there
  // is none.
  return expedition && petDef->habitatRef == expedition->habitatRef;
}

bool PetInfo::isSelectedForExpedition() const {
  return RecordWindows::IsPetSelectedForExpedition(invId);
}

bool PetInfo::isSick() const {
  return !stats.sicknessDefId.empty() && stats.sicknessDefId != "0" && stats.sicknessDefId != "-1";
}

std::shared_ptr<ImageDef> PetInfo::sicknessDef() const {
  if (!isSick()) return nullptr;
  return std::dynamic_pointer_cast<ImageDef>(ItemDefs::GetDef(InventoryType::Unknown, stats.sicknessDefId));
}

// --- local records ---

std::shared_ptr<PetInfo> PetInfo::CreateRandom(const std::string& inSpecificDefID) {
  // The record takes a temporary id, as it is made locally and has none from the server.
  auto record = std::make_shared<PetInfo>(TakeTemporaryId());
  if (!inSpecificDefID.empty())
    record->setDefID(inSpecificDefID);
  else
    record->SetRandomDef();
  // Look and traits both read the def, so they have to come after it is chosen.
  record->SetRandomLook();
  // The generated name is stored as it is, without the leading-digit test of SetLocalizedName.
  record->SetRawName(PetNameUtils::GenerateRandomName());
  record->SetRandomTraits();
  return record;
}

void PetInfo::SetRandomDef() {
  PetChartData* chart = PetChartData::instance();
  const auto picked = chart ? chart->GetRandomAvailablePetDef() : nullptr;
  if (picked) setDefID(picked->defID);
}

void PetInfo::SetRandomLook() {
  // The four colours are drawn independently, so two of them may be the same.
  setColorBody1DefID(RandomColorDefId());
  setColorBody2DefID(RandomColorDefId());
  setColorPatternDefID(RandomColorDefId());
  setColorEyeDefID(RandomColorDefId());
  setPatternDefID("1990");
  AvatarEyeChartData* eyes = AvatarEyeChartData::instance();
  const auto eye = eyes ? CoreListExtensions::GetRandom(eyes->PetUserEyeList()) : nullptr;
  setEyeDefID(eye ? eye->defID : std::string());
  SetRandomAttributes(Def().get());
}

void PetInfo::SetRandomTraits() {
  const auto petDef = std::dynamic_pointer_cast<AvatarDef>(def);
  // The trait ref must be a valid id and not the text "Missing" before it is looked up; a ref to a
  // def of another type also ends in the fallback below.
  const auto traits = petDef && BaseDef::isValidDefID(petDef->petTraitRef) && petDef->petTraitRef != "Missing"
                          ? std::dynamic_pointer_cast<PetTraitsDef>(ItemDefs::GetDef(InventoryType::Unknown, petDef->petTraitRef))
                          : nullptr;
  if (!traits) {
    Dbg::LogWarning("No pet trait ref was found. It may need to be set in the charts.");
    // All three traits get the same id here, so code that expects them to differ must not rely on
    // it for pets without a trait def.
    trait1DefID = trait2DefID = trait3DefID = "58982";
    favoriteFoodDefID = "58804";
    favoriteToyDefID = "57924";
    return;
  }
  // Repeated refs are dropped first; otherwise a trait listed twice could still be drawn twice
  // after one copy is removed.
  std::vector<std::string> pool;
  for (const std::string& id : traits->traitRefs)
    if (std::find(pool.begin(), pool.end(), id) == pool.end()) pool.push_back(id);
  for (std::string* trait : {&trait1DefID, &trait2DefID, &trait3DefID}) {
    *trait = CoreListExtensions::GetRandom(pool);
    // Each drawn trait leaves the pool, so the three differ as long as the def lists three
    // different ones.
    if (const auto it = std::find(pool.begin(), pool.end(), *trait); it != pool.end()) pool.erase(it);
  }
  favoriteFoodDefID = CoreListExtensions::GetRandom(traits->foodRefArray);
  favoriteToyDefID = CoreListExtensions::GetRandom(traits->toyRefs);
}

std::shared_ptr<PetInfo> PetInfo::CreateDefault(const std::string& inAvatarDefID) {
  return CreateDefault(std::dynamic_pointer_cast<AvatarDef>(ItemDefs::GetDef(InventoryType::Pet, inAvatarDefID)));
}

std::shared_ptr<PetInfo> PetInfo::CreateDefault(const std::shared_ptr<AvatarDef>& inDef) {
  // A missing def gives null rather than an empty pet, and the overload by id passes its failed
  // lookup on to this test.
  if (!inDef) return nullptr;
  auto record = std::make_shared<PetInfo>(TakeTemporaryId());
  record->dateCreated = DateTime::Now();
  record->DefaultLook(*inDef);
  // The def's name is stored as the pet's own, so it stays in the language of this moment instead
  // of being looked up on each call.
  record->SetLocalizedName(ItemDefs::LocalizedString(inDef->localizedNameID));
  record->setPatternDefID(inDef->defaultPatternDefID);
  return record;
}

// Overwrites the whole look with the def's defaults, attributes and extra options included; the
// name, traits and stats are left alone.
void PetInfo::DefaultLook(AvatarDef& inPetDef) {
  setDefID(inPetDef.defID);
  setColorBody1DefID(inPetDef.colorBody1DefID);
  setColorBody2DefID(inPetDef.colorBody2DefID);
  setColorPatternDefID(inPetDef.colorPatternDefID);
  setColorEyeDefID(inPetDef.colorEyeDefID);
  setEyeDefID(inPetDef.defaultEyeDefID);
  setPatternDefID(inPetDef.defaultPatternDefID);
  setHasEyelashes(false);
  setExtraAvatarOptions(inPetDef.defaultExtraOptionFlags());
  SetDefaultAttributes(&inPetDef);
}

void PetInfo::BlackLook(AvatarDef& inPetDef) {
  setDefID(inPetDef.defID);
  // One colour id goes to both body colours, the pattern and the eyes by way of member pointers.
  // Unlike DefaultLook, this leaves the attributes untouched.
  for (auto setter : {&PetInfo::setColorBody1DefID, &PetInfo::setColorBody2DefID, &PetInfo::setColorPatternDefID,
                      &PetInfo::setColorEyeDefID})
    (this->*setter)("2965");
  setEyeDefID(inPetDef.defaultEyeDefID);
  setPatternDefID(inPetDef.defaultPatternDefID);
  setHasEyelashes(false);
  setExtraAvatarOptions(inPetDef.defaultExtraOptionFlags());
}

// --- stats and decay ---

void PetInfo::SetGlobalPetStats() {
  // The charts give the rates per hour and UpdateStats counts seconds: 0.36 per hour becomes
  // 0.0001 per second.
  const auto perSecond = [](const char* id) { return static_cast<double>(ItemDefs::GlobalFloat(id, 0)) / 60 / 60; };
  const auto plain = [](const char* id) { return static_cast<double>(ItemDefs::GlobalFloat(id, 0)); };
  DecaySettings settings;
  settings.dirtRate = perSecond("58061");
  settings.hungerRate = perSecond("58062");
  settings.playRate = perSecond("58064");
  settings.healthRate = perSecond("59722");
  // The multiplier and the start value are percentages in the charts: 50 becomes 0.5.
  settings.awayMultiplier = plain("58073") / 100;
  settings.startValue = plain("58123") / 100;
  settings.dirtWeight = plain("58063");
  settings.hungerWeight = plain("58059");
  settings.playWeight = plain("58060");
  settings.healthWeight = plain("59723");
  decay_ = settings;
}

void PetInfo::UpdateStats() {
  const DateTime now = CoreDateUtils::Now();
  // Worked out in ticks and divided as a double, so fractions of a second count and frequent
  // updates lose nothing.
  const double seconds = static_cast<double>((now - stats.lastUpdated).Ticks()) / TimeSpan::TicksPerSecond;
  // The settings are loaded on the first update only; a later change in the charts needs another
  // call of SetGlobalPetStats.
  if (!decay_) SetGlobalPetStats();
  const DecaySettings& d = *decay_;
  if (stats.level != 0) {
    double m = d.awayMultiplier;
    if (const auto owner = userInfo()) {
      const auto primary = owner->CurrentPetInfoPrimary();
      const auto secondary = owner->CurrentPetInfoSecondary();
      // A pet that is the owner's current primary or secondary decays at the full rate, the others
      // at the away rate. Pets are compared by inventory id, since the owner may hold another
      // record of the same pet.
      if ((primary && primary->invId == invId) || (secondary && secondary->invId == invId)) m = 1;
    }
    // For example, hunger 0.8 at 0.0001 per second falls by 0.36 in an hour to 0.44, or to 0.62
    // with a multiplier of 0.5. It stops at 0.
    const auto decay = [&](double& stat, double rate) { stat = std::max(0.0, stat - m * (seconds * rate)); };
    decay(stats.dirt, d.dirtRate);
    decay(stats.hunger, d.hungerRate);
    decay(stats.play, d.playRate);
    // Health falls only while the pet is sick; otherwise each update puts it back to 1.
    if (isSick())
      decay(stats.health, d.healthRate);
    else
      stats.health = 1;
  } else {
    // At level 0 nothing decays: the needs are reset to the start value on each update.
    stats.dirt = stats.hunger = stats.play = stats.health = d.startValue;
  }
  // Has to follow the decay, as it reads the new values.
  happiness_ = CalculateHappiness();
  // Moving the mark forward keeps the same span from being taken off again at the next update.
  stats.lastUpdated = now;
}

float PetInfo::CalculateHappiness() const {
  const DecaySettings d = decay_.value_or(DecaySettings{});
  // Health counts only for a sick pet; a healthy one always has it at 1, which would lift the
  // average.
  const double wH = isSick() ? d.healthWeight : 0;
  const double total = wH + d.dirtWeight + d.hungerWeight + d.playWeight;
  // All weights 0: no need counts, so the pet is not happy.
  if (total == 0) return 0;
  // A weighted average with each need capped at 1, so a surplus in one cannot make up for another.
  // With weights 2, 1, 1 and needs 1, 0.5, 0.5 of a healthy pet it is 3 / 4 = 0.75.
  const double sum = std::min(1.0, stats.dirt) * d.dirtWeight + std::min(1.0, stats.hunger) * d.hungerWeight +
                     std::min(1.0, stats.play) * d.playWeight + std::min(1.0, stats.health) * wH;
  return static_cast<float>(sum / total);
}

int32_t PetInfo::CompareTier(Tier inTier) const {
  const int32_t wanted = static_cast<int32_t>(inTier);
  // A value outside the tiers gives -1, the same answer as for a pet below the wanted tier.
  if (wanted < 0 || wanted > static_cast<int32_t>(Tier::rainbow)) return -1;
  const int32_t own = static_cast<int32_t>(stats.tier);
  return own == wanted ? 0 : (own > wanted ? 1 : -1);
}

float PetInfo::GetStatToNextEnergyLevel() const {
  // Energy at or above the level is complete and shows as 1. Below it the fraction is the
  // progress: 3.25 at level 5 gives 0.25.
  if (stats.energy >= stats.level) return 1;
  double whole = 0;
  return static_cast<float>(std::modf(stats.energy, &whole));
}

void PetInfo::ClearFromMyPetDenAccessories() const {
  const auto me = UserInfo::Me::User();
  if (!me) return;
  for (const auto& item : me->denAccessories()) {
    auto* display = dynamic_cast<MyPetItemInfo*>(item.get());
    // An item may name the pet by id or hold its record, so both are compared; one test alone
    // could miss an item.
    if (display && (display->PetInvId == invId || (display->PetInfo && display->PetInfo->invId == invId)))
      display->Use(nullptr);
  }
}

float PetInfo::GetPercentXpToNextLevel() const {
  // Level 0 shows no progress and the top level a full bar, so neither asks the chart for a next
  // level.
  if (stats.level == 0) return 0;
  if (stats.level >= MaxLevel) return 1;
  const int32_t needed = GlobalChartData::GetPetXpToNextLevel(stats.level);
  // Guards the division when the chart gives no amount. With 30 xp of 120 the result is 0.25.
  return needed > 0 ? static_cast<float>(stats.xp / needed) : 0;
}

// --- auto-nurture ---

PetInfo::DenItems PetInfo::GetNurtureItems() {
  // Collects the user's den accessories whose def has the logic string "autoPetNurture" set to
  // exactly "true". Items without a def are passed over, and without a user the list is empty.
  DenItems items;
  const auto me = UserInfo::Me::User();
  if (!me) return items;
  for (const auto& item : me->denAccessories())
    if (item && dynamic_cast<const DenAccessoryDef*>(item->def.get()) &&
        ItemDefs::LogicString(item->def.get(), "autoPetNurture") == std::optional<std::string>("true"))
      items.push_back(item);
  return items;
}

std::shared_ptr<DenAccessoryInfo> PetInfo::AutoNurtureAssignment(const DenItems& inNurtureItems) {
  if (inNurtureItems.empty()) {
    // With no nurture item left, an old assignment cannot hold, so it is cleared on the server as
    // well.
    SetAutoNurtureSlot(nullptr, -1, true);
    return nullptr;
  }
  for (const auto& item : inNurtureItems) {
    const auto text = GetMetaDataString(kAssignedItemInvId);
    int32_t assigned = 0;
    // No assignment, or one that is no number, ends the search at once and sends nothing.
    if (!text || !Invariant::TryParseInt32(*text, assigned)) return nullptr;
    // Both the inventory id and the def id must match; an absent def id in the metadata never
    // equals one.
    if (item && assigned == item->invId && item->def && GetMetaDataString(kAssignedItemDefId) == item->def->defID)
      return item;
  }
  // The assignment names an item that is not in the list, so it is cleared.
  SetAutoNurtureSlot(nullptr, -1, true);
  return nullptr;
}

void PetInfo::SetAutoNurtureSlot(const std::shared_ptr<DenAccessoryInfo>& inInfo, int32_t inSlotIndex,
                                 bool sendRequest) {
  // Clearing a pet that has no assignment does nothing, which lets AutoNurtureAssignment ask for
  // it freely without causing requests.
  if (inSlotIndex == -1 && !HasMetaData(kAssignedItemInvId)) return;
  // Without an item the ids become empty and the slot "-1", whatever slot index was passed.
  const std::pair<const char*, std::string> values[] = {
      {kAssignedItemInvId, inInfo ? Invariant::ToString(inInfo->invId) : std::string()},
      {kAssignedItemDefId, inInfo && inInfo->def ? inInfo->def->defID : std::string()},
      {kAssignedSlotIndex, inInfo ? Invariant::ToString(inSlotIndex) : std::string("-1")},
  };
  for (const auto& [key, value] : values) {
    // The local path writes all three values straight into this record and tells the server
    // nothing.
    if (!sendRequest) {
      SetMetaData(key, value);
      continue;
    }
    // Only values that differ are sent, one request per key. A key that is absent counts as
    // different, even from an empty text.
    if (GetMetaDataString(key) != value) RecordRequests::RequestSetItemMetaData(*this, key, value, false);
  }
}

int32_t PetInfo::GetAutoNurtureSlot() const {
  const auto text = GetMetaDataString(kAssignedSlotIndex);
  int32_t slot = -1;
  // Absent or unreadable text gives -1, the same value that a cleared slot stores, so callers need
  // to test for one case only.
  if (!text || !Invariant::TryParseInt32(*text, slot)) return -1;
  return slot;
}
