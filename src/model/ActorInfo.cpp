/*
 * Reads an animal's appearance record from the server stream, edits and copies it, and passes
 * changed parts on to the actors that show it. Parse takes the item part, then the look fields,
 * then the def id, and marks every part. Later edits go through the header's setters, which mark
 * entries in dirty_, and no actor sees them until ApplyChangesToRegisteredActors runs. Defs, names
 * and wish traits are looked up by id through ItemDefs, and the def found is cached in def beside
 * the stored defID_.
 */
#include "model/ActorInfo.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/CoreGlobalSettingsManager.h"
#include "core/logging/Dbg.h"
#include "data/catalogue/WishDefs.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/PurchasableDef.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/ItemDefs.h"
#include "model/PetInfo.h"
#include "model/RecordActors.h"
#include "net/wire/XtReader.h"
#include "util/Base64.h"
#include "util/misc/StringCompressor.h"
#include "util/InvariantNumber.h"

namespace {

constexpr const char* kHeterochromiaUpgrade = "93935";
constexpr const char* kWishAttributeList = "85379";

// Only the exact text "true" counts, so a missing key, "True" or "1" all read as false.
bool LogicIsTrue(const BaseDef* def, std::string_view key) {
  const auto text = ItemDefs::LogicString(def, key);
  return text && *text == "true";
}

// Empty parts are kept and the result has at least one part: "a||b" gives "a", "" and "b", and an
// empty text gives one empty part. WordForm relies on this when it takes parts[0] without a check.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

bool IsRomanceLanguage(Engine::SystemLanguage language) {
  return language == Engine::SystemLanguage::French || language == Engine::SystemLanguage::Portuguese ||
         language == Engine::SystemLanguage::Spanish;
}

// A word's male or female form: the text before the first '$', or the part after it (up to a
// second '$') when female and there is one.
std::string WordForm(const std::string& text, bool female) {
  const auto parts = Split(text, '$');
  return female && parts.size() >= 2 ? parts[1] : parts[0];
}

// A word whose part after the first '$' begins with 'f' makes the word after it female.
bool WordIsFemale(const std::string& text) {
  // "lune$f" splits into "lune" and "f" and is female. The emptiness test must come before the
  // look at the first character, since a word ending in '$' has an empty second part.
  const auto parts = Split(text, '$');
  return parts.size() >= 2 && !parts[1].empty() && parts[1][0] == 'f';
}

// "A B C", as the name wheels show it: A in its male form, a blank, then the leading word in its
// male form and the following word in the leading word's gender, joined. The leading word is B,
// or C in French, Portuguese and Spanish, where the noun comes first. A word without '$' is the
// same in both forms.
std::string ComposeName(const std::string& a, const std::string& b, const std::string& c) {
  // With French set, a = "Sir", b = "petit$petite" and c = "lune$f", the leading word is c. It
  // gives "lune" and is female, so b gives "petite" and the result is "Sir lunepetite".
  const bool reversed = IsRomanceLanguage(CoreGlobalSettingsManager::language());
  const std::string& leading = reversed ? c : b;
  const std::string& following = reversed ? b : c;
  return WordForm(a, false) + " " + WordForm(leading, false) + WordForm(following, WordIsFemale(leading));
}

// The ids of a list def named by a def's integer logic "customAttributeList".
std::vector<std::string> CustomAttributeIds(const AvatarDef& def) {
  // The logic value is the id of another def that holds the list. It is parsed and printed again
  // before the lookup, so a text that is no integer ends in an empty list and not in a lookup with
  // a bad id.
  const auto text = ItemDefs::LogicString(&def, "customAttributeList");
  if (!text) return {};
  int32_t listId = 0;
  if (!Invariant::TryParseInt32(*text, listId)) return {};
  return ItemDefs::ListRefs(Invariant::ToString(listId));
}

}  // namespace

ActorInfo::ActorInfo() = default;
ActorInfo::ActorInfo(int32_t inInvId) { invId = inInvId; }
ActorInfo::~ActorInfo() = default;

void ActorInfo::CopyInto(ItemInfo& target) const {
  PurchasedItemInfo::CopyInto(target);
  // A target that is no ActorInfo keeps just the purchased part copied above.
  auto* t = dynamic_cast<ActorInfo*>(&target);
  if (!t) return;
  t->defID_ = defID_;
  t->persistentEmote = persistentEmote;
  t->persistentEmoteData = persistentEmoteData;
  t->activeEmote = activeEmote;
  t->hostPvpDef = hostPvpDef;
  t->dirty_ = dirty_;
  t->colorBody1DefID_ = colorBody1DefID_;
  t->colorBody2DefID_ = colorBody2DefID_;
  t->colorPatternDefID_ = colorPatternDefID_;
  t->colorEyeDefID_ = colorEyeDefID_;
  t->colorEye2DefID_ = colorEye2DefID_;
  t->patternDefID_ = patternDefID_;
  t->eyeDefID_ = eyeDefID_;
  t->hasEyelashes_ = hasEyelashes_;
  // The name goes over as it is, not through SetLocalizedName, so a finished name that begins with
  // a digit is not taken for an id again.
  t->name_ = name_;
  t->equipped_ = equipped_;
  t->PetToAvatarLevel = PetToAvatarLevel;
  // This setter runs after dirty_ was copied, so the target ends up with Effect marked even when
  // the source had that mark clear.
  t->setShowingTierEffects(showingTierEffects_);
  t->extraAvatarOptions_ = extraAvatarOptions_;
}

void ActorInfo::Parse(XtReader& reader) {
  // The item part stands first in the stream, so it has to be read before the look fields.
  InventoryItemInfo::Parse(reader);
  ParseActorInfo(reader);
  // defID_ is kept apart from the inherited def and must be brought in line with it. Without a def
  // the stored id stays as it was.
  if (def) setDefID(def->defID);
  // ParseActorInfo writes the colours, pattern and eye shape straight into the fields, without
  // marks, so this call is what makes actors pick them up.
  MarkAll();
}

void ActorInfo::ParseActorInfo(XtReader& reader) {
  // The order of these reads is the order of the fields in the stream. A field added, dropped or
  // swapped here shifts every later read, including the attribute pairs at the end.
  SetLocalizedName(reader.ReadString());
  colorBody1DefID_ = reader.ReadDefId();
  colorBody2DefID_ = reader.ReadDefId();
  colorPatternDefID_ = reader.ReadDefId();
  colorEyeDefID_ = reader.ReadDefId();
  colorEye2DefID_ = reader.ReadDefId();
  patternDefID_ = reader.ReadDefId();
  eyeDefID_ = reader.ReadDefId();
  setHasEyelashes(reader.ReadBool());
  PetToAvatarLevel = reader.ReadInt();
  setShowingTierEffects(reader.ReadBool());
  setExtraAvatarOptions(reader.ReadInt());
  ParseAttributes(reader);
}

std::string ActorInfo::ToBase64String(const Accessories*) const { return {}; }

void ActorInfo::SetLocalizedName(const std::optional<std::string>& value) {
  // An absent or empty value, or one that does not begin with an ASCII digit, is stored unchanged.
  // The order of the tests matters, because the first character may be read only after the
  // emptiness test.
  if (!value || value->empty() || (*value)[0] < '0' || (*value)[0] > '9') {
    name_ = value;
    return;
  }
  const auto ids = Split(*value, '|');
  // "12|34|56" is composed from three looked-up words. With any other number of parts, as in "12"
  // or "12|34", the whole text is looked up as one id.
  if (ids.size() != 3) {
    name_ = ItemDefs::LocalizedString(*value);
    return;
  }
  name_ = ComposeName(ItemDefs::LocalizedString(ids[0]), ItemDefs::LocalizedString(ids[1]),
                      ItemDefs::LocalizedString(ids[2]));
}

// --- def ---

void ActorInfo::setDefID(const std::string& value) {
  // No part is marked by a new def, so callers that change it, such as Parse and CopyAppearance,
  // mark everything themselves. When the lookup finds nothing, defID_ keeps its old value, and the
  // next Def() call looks that old id up again.
  if (value == defID_ || !BaseDef::isValidDefID(value)) return;
  def = ItemDefs::GetDef(DefKind(), value);
  if (def) defID_ = value;
}

// The cached def is used only while its id equals defID_; otherwise it is looked up and cached
// anew. The result is null when nothing is found or when the def is no AvatarDef, so callers must
// check it.
std::shared_ptr<AvatarDef> ActorInfo::Def() {
  if (def && def->defID == defID_) return std::dynamic_pointer_cast<AvatarDef>(def);
  auto found = ItemDefs::GetDef(DefKind(), defID_);
  def = found;
  return std::dynamic_pointer_cast<AvatarDef>(found);
}

// Looks only at the form of the id; it does not check that a def exists for it.
bool ActorInfo::HasData() const { return BaseDef::isValidDefID(defID_); }
AvatarInfo* ActorInfo::avatarInfo() { return dynamic_cast<AvatarInfo*>(this); }
PetInfo* ActorInfo::petInfo() { return dynamic_cast<PetInfo*>(this); }

// --- colours and species ---

std::string ActorInfo::getSecondaryEyeColorDefID() const {
  // The second eye follows the first unless two eye colours are allowed and a second one is
  // stored. A stored second colour thus has no effect while isHeterochromatic is false, but it is
  // not lost.
  if (!isHeterochromatic()) return colorEyeDefID_;
  return colorEye2DefID_.empty() ? colorEyeDefID_ : colorEye2DefID_;
}

bool ActorInfo::isHeterochromatic() const {
  return LogicIsTrue(def.get(), "allowHeterochromia") || hasUpgrade(kHeterochromiaUpgrade);
}

// The upgrade is allowed unless the def forbids it, so a def without this key allows it.
bool ActorInfo::HeterochromiaUpgradeAllowed() const { return !LogicIsTrue(def.get(), "noHeterochromia"); }

bool ActorInfo::IsFantasy() const {
  // This reads the cached def directly, as a const method cannot refresh it the way Def() does.
  // Until a def is cached, the record counts as no fantasy animal, and the species tests built on
  // this are false too.
  const auto* animal = dynamic_cast<const AvatarDef*>(def.get());
  return animal && animal->isFantasy;
}

bool ActorInfo::DefIsDino() const {
  const auto* purchasable = dynamic_cast<const PurchasableDef*>(def.get());
  return purchasable && purchasable->isDino();
}

bool ActorInfo::FantasyOneOf(const char* a, const char* b) const {
  // The id alone is not enough: the cached def must be flagged as fantasy as well.
  return IsFantasy() && (defID_ == a || defID_ == b);
}

// The tier is worked out from PetToAvatarLevel on each call, so it needs no update when the level
// changes.
int32_t ActorInfo::PetToAvatarTier() const { return static_cast<int32_t>(PetInfo::Stats::DetermineTier(PetToAvatarLevel)); }

bool ActorInfo::GetExtraOptionState(int32_t index, int32_t options) const {
  // Since -1 stands for the stored options, a mask with all 32 bits set cannot be passed in: it
  // reads the stored ones.
  const uint32_t bits = static_cast<uint32_t>(options == -1 ? extraAvatarOptions_ : options);
  // The remainder keeps the sign of index, and the mask folds it into 0 to 31: index 33 reads bit
  // 1 and index -1 reads bit 31. With options 5, binary 101, index 2 is on and index 1 is off.
  return ((bits >> (static_cast<uint32_t>(index % 32) & 31u)) & 1u) != 0;
}

void ActorInfo::SetExtraOptionState(int32_t index, bool on) {
  // An unchanged bit returns early, so actors get no needless ExtraOptions update.
  if (GetExtraOptionState(index) == on) return;
  const uint32_t bit = 1u << (static_cast<uint32_t>(index % 32) & 31u);
  const uint32_t bits = static_cast<uint32_t>(extraAvatarOptions_);
  // From stored options 5, turning index 1 on stores 7, and turning index 0 off stores 4. The
  // setter adds the mark.
  setExtraAvatarOptions(static_cast<int32_t>(on ? bits | bit : bits & ~bit));
}

// --- wish attributes ---

void ActorInfo::ParseAttributes(XtReader& reader) {
  Attributes = AttributeMap();
  const int32_t count = reader.ReadInt();
  for (int32_t i = 0; i < count; ++i) {
    // The attribute id needs its own statement. In an assignment C++ evaluates the right side
    // first, so two reads in one line would take the trait before the attribute.
    std::string attribute = reader.ReadDefId();
    Attributes[attribute] = reader.ReadDefId();
  }
}

size_t ActorInfo::ParseAttributes(const std::vector<std::string>& fields, size_t index) {
  Attributes = AttributeMap();
  // With fields "2", "85706", "85705", "88400", "88459" and index 0, two pairs are stored and 5 is
  // returned. The map is already cleared here, so when a later field is missing it keeps just the
  // pairs read up to then.
  const int32_t count = Invariant::ParseInt32(fields.at(index++));
  for (int32_t i = 0; i < count; ++i) {
    const std::string& attribute = fields.at(index++);
    Attributes[attribute] = fields.at(index++);
  }
  return index;
}

void ActorInfo::SetDefaultAttributes(const AvatarDef* inDef) {
  // The old attributes go even when the def is null or no fantasy def, so such an animal ends with
  // none.
  Attributes = AttributeMap();
  if (!inDef || !inDef->isFantasy) return;
  for (const std::string& id : CustomAttributeIds(*inDef)) {
    const auto attribute = std::dynamic_pointer_cast<WishAttributeDef>(ItemDefs::GetDef(InventoryType::Unknown, id));
    if (!attribute) continue;
    // An attribute without a default trait gets no entry at all, rather than one with an empty
    // trait.
    if (const auto trait = attribute->GetDefaultTraitDef()) Attributes[id] = trait->defID;
  }
}

void ActorInfo::SetRandomAttributes(const AvatarDef* inDef) {
  Attributes = AttributeMap();
  if (!inDef || !inDef->isFantasy) return;
  // Unlike the defaults, the random choice also covers a list shared by all fantasy defs, followed
  // by the def's own. An id in both lists is drawn twice and the later trait stays.
  std::vector<std::string> ids = ItemDefs::ListRefs(kWishAttributeList);
  for (std::string& id : CustomAttributeIds(*inDef)) ids.push_back(std::move(id));
  for (const std::string& id : ids) {
    const auto attribute = std::dynamic_pointer_cast<WishAttributeDef>(ItemDefs::GetDef(InventoryType::Unknown, id));
    if (!attribute) continue;
    if (const auto trait = attribute->GetRandomTraitDef()) Attributes[id] = trait->defID;
  }
}

int32_t ActorInfo::GetFantasyRarity() const {
  if (!IsFantasy()) return 0;
  // Trait ids without a wish trait def are skipped. Rarities 1, 3 and 2 give 3, and no known trait
  // gives 0, the same as for an animal that is no fantasy one.
  int32_t highest = 0;
  for (const auto& [attribute, traitId] : Attributes) {
    const auto trait = std::dynamic_pointer_cast<WishTraitDef>(ItemDefs::GetDef(InventoryType::Unknown, traitId));
    if (trait) highest = std::max(highest, static_cast<int32_t>(trait->rarity));
  }
  return highest;
}

// --- accessories ---

void ActorInfo::SetEquipped(const std::shared_ptr<ClothingInfo>& accessory, bool on) {
  if (on) {
    // Adding compares inventory ids, so a second object with an id already worn is not added.
    if (accessory && !IsEquipped(accessory->invId)) equipped_.push_back(accessory);
  } else {
    // Removing compares pointers, so the caller must pass the very object that is in the list, for
    // instance the one GetEquipped returns.
    std::erase(equipped_, accessory);
  }
  Mark(ActorDirtyType::Accessory);
}

std::shared_ptr<ClothingInfo> ActorInfo::GetEquipped(int32_t inInvId) const {
  for (const auto& accessory : equipped_)
    if (accessory && accessory->invId == inInvId) return accessory;
  return nullptr;
}

std::vector<std::shared_ptr<BaseDef>> ActorInfo::GetEquippedAccessoryDefs() const {
  std::vector<std::shared_ptr<BaseDef>> defs;
  defs.reserve(equipped_.size());
  // A null entry yields a null def, so that positions in the result match those in the worn list.
  for (const auto& accessory : equipped_) defs.push_back(accessory ? accessory->def : nullptr);
  return defs;
}

bool ActorInfo::isWearingMemberOnlyItem() const {
  return std::any_of(equipped_.begin(), equipped_.end(), [](const auto& accessory) {
    const auto* purchasable = accessory ? dynamic_cast<const PurchasableDef*>(accessory->def.get()) : nullptr;
    return purchasable && purchasable->isMemberOnly();
  });
}

// --- registered actors ---

void ActorInfo::RegisterActor(ActorBase* actor) {
  // An actor is held once however often it registers, so it is not updated twice for one mark.
  // Registering pushes nothing by itself: the actor gets only parts marked at the next apply.
  if (actor && std::find(actors_.begin(), actors_.end(), actor) == actors_.end()) actors_.push_back(actor);
}

void ActorInfo::UnregisterActor(ActorBase* actor) { std::erase(actors_, actor); }

void ActorInfo::ApplyChangesToRegisteredActors() {
  // Plain functions, not member pointers: the sanitizer's bounds check misreads an index into an
  // array of member-function pointers.
  using Update = void (*)(ActorBase&);
  static constexpr Update kColors = &RecordActors::UpdateColors;
  static constexpr Update kEyes = &RecordActors::UpdateEyes;
  // The index is the ActorDirtyType value, so the table, the enum and the size of dirty_ must
  // change together. Body, eye and pattern colours share one function and eye texture and lashes
  // another, so after MarkAll each actor gets UpdateColors three times and UpdateEyes twice.
  static constexpr Update kUpdates[9] = {
      kColors,
      kColors,
      kEyes,
      kColors,
      &RecordActors::UpdatePattern,
      kEyes,
      &RecordActors::UpdateAccessories,
      &RecordActors::UpdateEffectState,
      &RecordActors::UpdateExtraOptions,
  };
  for (size_t part = 0; part < dirty_.size(); ++part) {
    // The index and the size read anew each turn keep the loop going when an update registers
    // another actor, which could invalidate iterators.
    if (dirty_[part])
      for (size_t i = 0; i < actors_.size(); ++i) kUpdates[part](*actors_[i]);
    // The mark is cleared after the updates and also when no actor is registered. If an update
    // marks a later part, this same pass handles it; an earlier part waits for the next call.
    dirty_[part] = false;
  }
}

// --- copies ---

void ActorInfo::SetLookRaw(std::string body1, std::string body2, std::string pattern, std::string eye) {
  colorBody1DefID_ = std::move(body1);
  colorBody2DefID_ = std::move(body2);
  colorPatternDefID_ = std::move(pattern);
  colorEyeDefID_ = std::move(eye);
}

void ActorInfo::CopyFlavorsFrom(const InventoryItemInfo& source) {
  // A flavour of -1 means none, so a source without one leaves this record's own flavour in place.
  if (const int32_t gummy = source.GetGummyFlavor(); gummy != -1) SetGummyFlavor(gummy);
  if (const int32_t sweet = source.GetSweetHeartFlavor(); sweet != -1) SetSweetHeartFlavor(sweet);
  if (auto selected = source.GetMetaDataString("SelectedUpgrade")) SetMetaData("SelectedUpgrade", *selected);
}

void ActorInfo::CopyAppearance(const ActorInfo& other) {
  // The source's name is already in its shown form, so it must not pass through SetLocalizedName.
  name_ = other.name_;
  setDefID(other.defID_);
  setColorBody1DefID(other.colorBody1DefID_);
  setColorBody2DefID(other.colorBody2DefID_);
  setColorPatternDefID(other.colorPatternDefID_);
  setColorEyeDefID(other.colorEyeDefID_);
  // This stores the second eye colour as the source shows it, not as it has it stored. A source
  // with equal eyes hands over its first colour, so both eyes stay equal here even if this record
  // allows two colours.
  setColorEye2DefID(other.getSecondaryEyeColorDefID());
  setEyeDefID(other.eyeDefID_);
  setPatternDefID(other.patternDefID_);
  setHasEyelashes(other.hasEyelashes_);
  PetToAvatarLevel = other.PetToAvatarLevel;
  setShowingTierEffects(other.showingTierEffects_);
  setExtraAvatarOptions(other.extraAvatarOptions_);
  ParseUpgradesString("");
  for (const std::string& id : other.upgrades()) addUpgrade(id);
  Attributes = other.Attributes;
  // Needed although most setters mark their part, because a changed def or PetToAvatarLevel marks
  // nothing.
  MarkAll();
  CopyFlavorsFrom(other);
}

std::shared_ptr<PetInfo> ActorInfo::GetFantasyAvatarPetInfo() const {
  const auto text = GetMetaDataString("fantasyAvatarPetInfo");
  if (!text || text->empty()) return nullptr;
  std::string json;
  try {
    json = Base64::Decode(*text);
  } catch (const std::invalid_argument&) {
    // Not plain Base64 either: the compressor reports it below.
  }
  // The metadata comes in two forms, Base64 of JSON or a compressed text. Compressed text can also
  // decode as Base64, but to other bytes, so the opening brace decides. The compressor then gets
  // the original text, not the decoded bytes.
  if (json.empty() || json[0] != '{') {
    try {
      json = StringCompressor::DecompressString(*text, true);
    } catch (const StringCompressor::Error& e) {
      Dbg::LogError(std::string("GetFantasyAvatarPetInfo: Error decompressing pet info string! ") + e.what());
      return nullptr;
    }
  }
  nlohmann::json parsed = nlohmann::json::value_t::discarded;
  // Parsing runs with exceptions turned off and yields a discarded value on bad JSON. As parsed
  // also starts out discarded, text that does not begin with a brace ends in the same error
  // branch.
  if (!json.empty() && json[0] == '{') parsed = nlohmann::json::parse(json, nullptr, false);
  if (parsed.is_discarded()) {
    Dbg::LogError("GetFantasyAvatarPetInfo: the pet info is no JSON object");
    return nullptr;
  }
  return PetInfo::FromJson(parsed);
}
