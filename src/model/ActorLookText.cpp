// The compact look text of avatars and pets: a Base64 byte record kept in the saved account
// list. Later sections are read only when the saved entry's flag bits say they were written.
#include "core/logging/Dbg.h"
#include "data/defs/BaseDef.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/ItemDefs.h"
#include "model/LookBytes.h"
#include "model/PetInfo.h"
#include "util/Base64.h"
#include "util/InvariantNumber.h"

namespace {

// Written ahead of an avatar's second eye colour. The reader looks at one byte to learn whether
// that colour is there.
constexpr uint8_t kSecondEyeMarker = 0x7C;
// The inventory id given to records rebuilt from a look text, since the text holds none.
constexpr int32_t kLookInvId = -999;
constexpr const char* kSelectedUpgrade = "SelectedUpgrade";

// Which optional sections the text holds. Both readers fill this by position and every member is a
// bool, so a changed member order would swap flags without a compile error.
struct Sections {
  bool upgrades = false, attributes = false, customData = false, gummy = false, sweetHeart = false, selected = false;
};

// Only an empty id is missing; "-1" counts as present and is written.
bool Present(const std::string& id) { return !id.empty(); }

std::string SelectedUpgradeText(const InventoryItemInfo& item) {
  return item.GetMetaDataString(kSelectedUpgrade).value_or(std::string());
}

void WriteUpgrades(LookWriter& w, const InventoryItemInfo& item) {
  const auto& ids = item.upgrades();
  w.Int(static_cast<int32_t>(ids.size()));
  // The count goes first because ReadUpgrades has no end mark to look for.
  for (const std::string& id : ids) w.DefId(id);
}

void WriteAttributes(LookWriter& w, const ActorInfo::AttributeMap& attributes) {
  w.Int(static_cast<int32_t>(attributes.size()));
  // The map is sorted by attribute id, so equal attributes give equal bytes whatever order they
  // were set in.
  for (const auto& [attribute, trait] : attributes) {
    w.DefId(attribute);
    w.DefId(trait);
  }
}

// Accessories without a def cannot be written; they are left out with a logged line.
bool WriteAccessories(LookWriter& w, const ActorInfo::Accessories& list, bool avatarEntry) {
  // The entries are filtered before anything is written, because their count goes ahead of them
  // and must match what follows. The pointers borrow from list, which outlives this call.
  std::vector<const ClothingInfo*> written;
  written.reserve(list.size());
  for (const auto& accessory : list) {
    if (accessory && accessory->def)
      written.push_back(accessory.get());
    else
      Dbg::LogError("Compact look: an accessory without def is left out");
  }
  // The count is stored in one byte, where 256 would turn into 0 and the reader would take the
  // first accessory for the next section.
  if (written.size() > 255) {
    Dbg::LogError("Compact look: more than 255 accessories; look not written");
    return false;
  }
  w.Byte(static_cast<uint8_t>(written.size()));
  for (const ClothingInfo* accessory : written) {
    w.DefId(accessory->def->defID);
    w.DefId(accessory->color1DefID());
    w.DefId(accessory->color2DefID());
    w.DefId(accessory->color3DefID());
    w.DefId(accessory->color4DefID());
    WriteUpgrades(w, *accessory);
    // Only avatar looks carry custom data and the selected upgrade of an accessory.
    // ReadAccessories must get the same avatarEntry value, or every later field is read from the
    // wrong place.
    if (avatarEntry) {
      const auto custom = accessory->GetCustomData();
      w.Int(static_cast<int32_t>(custom.size()));
      for (const auto& [slot, text] : custom) {
        w.Int(slot);
        w.Text(text);
      }
    }
    // A flavour is written even when it is -1 for none, so the field has a fixed place.
    w.Int(accessory->GetGummyFlavor());
    w.Int(accessory->GetSweetHeartFlavor());
    if (avatarEntry) w.Text(SelectedUpgradeText(*accessory));
  }
  return true;
}

std::string Finish(const LookWriter& w, const char* kind) {
  // The writer is checked once at the end instead of after each id, and a failure drops the whole
  // text rather than giving a partial one.
  if (!w.ok()) {
    Dbg::LogError(std::string("Compact look: a def id of the ") + kind + " is no integer; look not written");
    return {};
  }
  return Base64::Encode(w.Buffer());
}

void ReadUpgrades(LookReader& r, InventoryItemInfo& item) {
  const int32_t count = r.Count();
  // A count of zero leaves the item's upgrades as they are.
  if (count > 0) item.ParseUpgradesString("");
  for (int32_t i = 0; i < count; ++i) item.addUpgrade(r.DefId());
}

void ReadAttributes(LookReader& r, ActorInfo& record) {
  const int32_t count = r.Count();
  if (count == 0) return;
  record.Attributes = ActorInfo::AttributeMap();
  for (int32_t i = 0; i < count; ++i) {
    // Read into a variable first, because the right side of the assignment below is evaluated
    // before the left, and the trait comes second in the text.
    std::string attribute = r.DefId();
    record.Attributes[attribute] = r.DefId();
  }
}

void ReadFlavors(LookReader& r, InventoryItemInfo& item, const Sections& s) {
  // The flag decides whether the number is read, and its value whether it is stored. With both
  // flags set and the numbers 3 and -1, both are consumed but only the gummy flavour is set.
  if (s.gummy)
    if (const int32_t gummy = r.Int(); gummy != -1) item.SetGummyFlavor(gummy);
  if (s.sweetHeart)
    if (const int32_t sweet = r.Int(); sweet != -1) item.SetSweetHeartFlavor(sweet);
}

void ReadSelected(LookReader& r, InventoryItemInfo& item, const Sections& s) {
  if (!s.selected) return;
  // The text must be read even when it turns out empty, so that the reader stands at the next
  // field.
  const std::string selected = r.Text();
  if (!selected.empty()) item.SetMetaData(kSelectedUpgrade, selected);
}

void ReadAccessories(LookReader& r, InventoryType chart, const Sections& s, bool avatarEntry,
                     ActorInfo::Accessories& out) {
  const uint8_t count = r.Byte();
  for (uint8_t i = 0; i < count; ++i) {
    const std::string defId = r.DefId();
    // Initializers in one declaration run from left to right, so the colours come in the order
    // written. As arguments of the call below, the reads would have no fixed order.
    std::string c1 = r.DefId(), c2 = r.DefId(), c3 = r.DefId(), c4 = r.DefId();
    // The entry is made whatever the lookup gives, so its remaining bytes are still consumed and
    // the next accessory starts at the right place.
    auto accessory = std::make_shared<ClothingInfo>(ItemDefs::GetDef(chart, defId), c1, c2, c3, c4);
    if (s.upgrades) ReadUpgrades(r, *accessory);
    if (avatarEntry && s.customData) {
      const int32_t entries = r.Count();
      for (int32_t e = 0; e < entries; ++e) {
        // The slot is read ahead of the call, as the order of evaluating arguments is not fixed.
        // Slot 2 is stored under CUSTOM_DATA_KEY followed by "2".
        const int32_t slot = r.Int();
        accessory->SetMetaData(std::string(InventoryItemInfo::CUSTOM_DATA_KEY) + Invariant::ToString(slot), r.Text());
      }
    }
    ReadFlavors(r, *accessory, s);
    if (avatarEntry) ReadSelected(r, *accessory, s);
    out.push_back(std::move(accessory));
  }
}

// Def, colours and eye shape: required by both looks.
bool HeadPresent(const ActorInfo& record) {
  // The pattern is not tested here, because an avatar must have one while a pet may go without.
  return Present(record.defID()) && Present(record.colorBody1DefID()) && Present(record.colorBody2DefID()) &&
         Present(record.colorPatternDefID()) && Present(record.colorEyeDefID()) && Present(record.eyeDefID());
}

// Name, def and the four colours, the start of both looks.
void WriteHead(LookWriter& w, const std::string& name, const ActorInfo& record) {
  w.Text(name);
  // The pointers are good because these getters return references to fields. colorEye2DefID
  // returns a copy, so its address could not be taken in this list.
  for (const std::string* id : {&record.defID(), &record.colorBody1DefID(), &record.colorBody2DefID(),
                                &record.colorPatternDefID(), &record.colorEyeDefID()})
    w.DefId(*id);
}

void ReadHead(LookReader& r, ActorInfo& record) {
  // The reads follow WriteHead field by field, so the two must change together.
  record.SetLocalizedName(r.Text());
  record.setDefID(r.DefId());
  record.setColorBody1DefID(r.DefId());
  record.setColorBody2DefID(r.DefId());
  record.setColorPatternDefID(r.DefId());
  record.setColorEyeDefID(r.DefId());
}

// The decoded bytes; none (logged) when the text is no Base64.
std::optional<std::string> Decode(const std::string& text, const char* kind) {
  try {
    return Base64::Decode(text);
  } catch (const std::invalid_argument& e) {
    Dbg::LogError(std::string("Compact look: the ") + kind + " look is no Base64 text: " + e.what());
    return std::nullopt;
  }
}

}  // namespace

// --- avatar ---

std::string AvatarInfo::ToBase64String(const Accessories* forcedAccList) const {
  try {
    // An exception while writing becomes a logged line and an empty text, the same result a caller
    // gets for an incomplete record.
    return WriteLook(forcedAccList);
  } catch (const std::exception& e) {
    Dbg::LogError(std::string("Compact look: avatar look not written: ") + e.what());
    return {};
  }
}

std::string AvatarInfo::WriteLook(const Accessories* forcedAccList) const {
  const auto name = LocalizedName();
  // An avatar that lacks a name or a required id gives an empty text without a log line.
  if (!name || !HeadPresent(*this) || !Present(patternDefID())) return {};
  LookWriter w;
  WriteHead(w, *name, *this);
  const std::string secondEye = getSecondaryEyeColorDefID();
  // Without a marker the reader takes the eye shape's low byte for one: an eye shape whose low
  // byte is the marker gets the marker and the first eye colour, which reads back as the same.
  int32_t eyeShape = 0;
  // Eye shape 380 is hexadecimal 17C, so its low byte equals the marker and the marker is written;
  // 381 needs none. An id that does not parse counts as no match here.
  const bool eyeLooksLikeMarker =
      Invariant::TryParseInt32(eyeDefID(), eyeShape) && (static_cast<uint32_t>(eyeShape) & 0xFFu) == kSecondEyeMarker;
  if (secondEye != colorEyeDefID() || eyeLooksLikeMarker) {
    w.Byte(kSecondEyeMarker);
    w.DefId(secondEye);
  }
  w.DefId(eyeDefID());
  w.DefId(patternDefID());
  w.Bool(hasEyelashes());
  w.Int(ExtraAvatarOptions());
  // A null forced list means the worn accessories, while an empty one writes a look with none.
  if (!WriteAccessories(w, forcedAccList ? *forcedAccList : GetEquippedAccessories(), true)) return {};
  // The reader takes these sections in this same order, each under its own flag, so the order here
  // is part of the format.
  WriteUpgrades(w, *this);
  WriteAttributes(w, Attributes);
  w.Int(GetGummyFlavor());
  w.Int(GetSweetHeartFlavor());
  w.Text(SelectedUpgradeText(*this));
  return Finish(w, "avatar");
}

std::shared_ptr<AvatarInfo> AvatarInfo::FromBase64String(const std::string& inString, bool hasItemUpgrades,
                                                         bool hasAttributes, bool hasCustomData, bool hasGummyFlavor,
                                                         bool hasSweetHeartFlavor, bool hasSelectedupgrade,
                                                         Accessories& outAccessories) {
  // Cleared first and filled only after a full read, so a caller that gets null also gets no
  // accessories.
  outAccessories.clear();
  const auto bytes = Decode(inString, "avatar");
  if (!bytes) return nullptr;
  const Sections s{hasItemUpgrades, hasAttributes, hasCustomData, hasGummyFlavor, hasSweetHeartFlavor, hasSelectedupgrade};
  try {
    LookReader r(*bytes);
    auto record = std::make_shared<AvatarInfo>(kLookInvId);
    ReadHead(r, *record);
    // Without the marker, the byte just read is the start of the eye shape, so the reader steps
    // back before that id is read.
    if (r.Byte() == kSecondEyeMarker)
      record->setColorEye2DefID(r.DefId());
    else
      r.Back();
    record->setEyeDefID(r.DefId());
    record->setPatternDefID(r.DefId());
    record->setHasEyelashes(r.Bool());
    record->setExtraAvatarOptions(r.Int());
    Accessories accessories;
    ReadAccessories(r, InventoryType::AvatarAccessory, s, true, accessories);
    if (s.upgrades) ReadUpgrades(r, *record);
    if (s.attributes) ReadAttributes(r, *record);
    ReadFlavors(r, *record, s);
    ReadSelected(r, *record, s);
    // The accessories are handed out beside the record, whose own worn list stays empty until the
    // caller puts them on.
    outAccessories = std::move(accessories);
    return record;
  } catch (const LookReadError& e) {
    Dbg::LogError(std::string("Compact look: avatar look not read: ") + e.what());
    return nullptr;
  }
}

// --- pet ---

std::string PetInfo::ToBase64String(const Accessories* forcedClothingList) const {
  try {
    return WriteLook(forcedClothingList);
  } catch (const std::exception& e) {
    Dbg::LogError(std::string("Compact look: pet look not written: ") + e.what());
    return {};
  }
}

std::string PetInfo::WriteLook(const Accessories* forcedClothingList) const {
  const auto name = LocalizedName();
  // Besides the head, a pet needs its three traits, favourite toy and favourite food; if one is
  // empty, no look is written.
  if (!name || !HeadPresent(*this) || !Present(trait1DefID) || !Present(trait2DefID) || !Present(trait3DefID) ||
      !Present(favoriteToyDefID) || !Present(favoriteFoodDefID))
    return {};
  LookWriter w;
  WriteHead(w, *name, *this);
  // A pet look has no marker and no second eye colour, so the eye shape follows the head directly.
  w.DefId(eyeDefID());
  // A pet may have no pattern, but the field must hold an integer id, so "-1" stands in for it.
  // FromBase64String turns it back into an empty id.
  w.DefId(Present(patternDefID()) ? patternDefID() : std::string("-1"));
  w.Bool(hasEyelashes());
  w.DefId(trait1DefID);
  w.DefId(trait2DefID);
  w.DefId(trait3DefID);
  w.DefId(favoriteToyDefID);
  w.DefId(favoriteFoodDefID);
  if (!WriteAccessories(w, forcedClothingList ? *forcedClothingList : GetEquippedAccessories(), false)) return {};
  w.Bool(adoptedWithGoldToken);
  WriteUpgrades(w, *this);
  // Here the extra options come after the upgrades, while an avatar has them before its
  // accessories.
  w.Int(ExtraAvatarOptions());
  WriteAttributes(w, Attributes);
  w.Int(GetGummyFlavor());
  w.Int(GetSweetHeartFlavor());
  return Finish(w, "pet");
}

std::shared_ptr<PetInfo> PetInfo::FromBase64String(const std::string& inString, bool hasItemUpgrades,
                                                   bool hasAttributes, bool hasGummyFlavor, bool hasSweetHeartFlavor,
                                                   Accessories& outAccessories) {
  outAccessories.clear();
  const auto bytes = Decode(inString, "pet");
  if (!bytes) return nullptr;
  // Custom data and the selected upgrade are switched off, as WriteLook for pets does not write
  // them.
  const Sections s{hasItemUpgrades, hasAttributes, false, hasGummyFlavor, hasSweetHeartFlavor, false};
  try {
    LookReader r(*bytes);
    auto record = std::make_shared<PetInfo>(kLookInvId);
    ReadHead(r, *record);
    record->setEyeDefID(r.DefId());
    const std::string pattern = r.DefId();
    record->setPatternDefID(pattern == "-1" ? std::string() : pattern);
    record->setHasEyelashes(r.Bool());
    record->trait1DefID = r.DefId();
    record->trait2DefID = r.DefId();
    record->trait3DefID = r.DefId();
    record->favoriteToyDefID = r.DefId();
    record->favoriteFoodDefID = r.DefId();
    Accessories accessories;
    ReadAccessories(r, InventoryType::PetAccessory, s, false, accessories);
    record->adoptedWithGoldToken = r.Bool();
    if (s.upgrades) ReadUpgrades(r, *record);
    // Read without a flag but after the optional upgrades, so a wrong upgrades flag would make
    // this number and all that follows wrong.
    record->setExtraAvatarOptions(r.Int());
    if (s.attributes) ReadAttributes(r, *record);
    ReadFlavors(r, *record, s);
    outAccessories = std::move(accessories);
    return record;
  } catch (const LookReadError& e) {
    Dbg::LogError(std::string("Compact look: pet look not read: ") + e.what());
    return nullptr;
  }
}
