// Material look selection of the appearance record.
#include <string_view>

#include "data/catalogue/WishDefs.h"
#include "model/ActorInfo.h"
#include "model/ItemDefs.h"
#include "model/RecordStatusEffects.h"
#include "model/UserInfo.h"

namespace {

using Look = ActorMeshShaderOverrideType;

// The ids are views of string literals, which live as long as the program, so the tables below
// need no allocation.
struct LookRow {
  std::string_view id;
  Look look;
};

// The status effect that GhostApplies asks for; it goes before every trait and upgrade.
constexpr std::string_view kGhostEffect = "71924";
// The attribute whose trait picks a row of kFantasyTraitLooks. HasMaterialOverride spells the same
// id out, so the two must change together.
constexpr std::string_view kMaterialAttribute = "85706";

// Keyed by trait id. No id occurs twice, so the order of the rows does not matter, unlike in
// kOwnedLooks.
constexpr LookRow kFantasyTraitLooks[] = {
    {"85705", Look::Galaxy},          {"85692", Look::GalaxyGold},
    {"85693", Look::Sapphire},        {"85694", Look::SapphireGold},
    {"85704", Look::RainbowGalaxy},   {"85695", Look::Lightside},
    {"85696", Look::Darkside},        {"85697", Look::PartialGalaxy},
    {"85698", Look::PartialGalaxyGold}, {"85699", Look::PartialSapphire},
    {"85700", Look::PartialSapphireGold}, {"85703", Look::PartialRainbowGalaxy},
    {"85701", Look::PartialLightside}, {"85702", Look::PartialDarkside},
    {"86257", Look::Glacier},         {"86258", Look::GlacierRainbow},
    {"86260", Look::PartialGlacier},  {"86261", Look::PartialGlacierRainbow},
    {"98435", Look::SweetHeart},      {"98434", Look::SweetHeartRare},
    {"98436", Look::PartialSweetHeart}, {"98433", Look::PartialSweetHeartRare},
    {"89109", Look::Gummy},           {"89110", Look::GummyRainbow},
    {"89111", Look::PartialGummy},    {"89112", Look::PartialGummyRainbow},
    {"92108", Look::Corruption},      {"92109", Look::PartialCorruption},
    {"92865", Look::Glitter},         {"92866", Look::GlitterRainbow},
    {"92867", Look::PartialGlitter},  {"92868", Look::PartialGlitterRainbow},
    {"95415", Look::Opalescent},      {"95417", Look::OpalescentRare},
    {"95414", Look::PartialOpalescent}, {"95416", Look::PartialOpalescentRare},
    {"96344", Look::Spooklight},      {"96343", Look::SpooklightRare},
    {"96345", Look::PartialSpooklight}, {"96342", Look::PartialSpooklightRare},
    {"96347", Look::Purified},        {"96346", Look::PartialPurified},
    {"101230", Look::Flame},          {"101231", Look::FlameRare},
    {"101232", Look::PartialFlame},   {"101233", Look::PartialFlameRare},
};

// These upgrades give their look when they are the selected one, and they are tried before the
// owned looks.
constexpr LookRow kSelectedLooks[] = {
    {"92977", Look::Glitter},
    {"99631", Look::GalaxyPotion},
    {"95405", Look::Opalescent},
    {"96220", Look::Spooklight},
    {"98386", Look::SweetHeart},
    {"101192", Look::Flame},
};

// In priority order; two ids on one row share the look.
constexpr LookRow kOwnedLooks[] = {
    {"74804", Look::Gold},          {"80707", Look::GalaxyGold},     {"80668", Look::Galaxy},
    {"83302", Look::SapphireGold},  {"82982", Look::Sapphire},       {"84212", Look::LightsideToken},
    {"84213", Look::DarksideToken}, {"86251", Look::GlacierRainbow}, {"86241", Look::Glacier},
    {"89094", Look::GummyRainbow},  {"89095", Look::Gummy},          {"92725", Look::GlitterRainbow},
    {"92723", Look::Glitter},       {"92977", Look::Glitter},        {"89900", Look::Corruption},
    {"94911", Look::RainbowGalaxyColor1}, {"95406", Look::OpalescentRare}, {"95402", Look::Opalescent},
    {"95405", Look::Opalescent},    {"96222", Look::SpooklightRare}, {"96217", Look::Spooklight},
    {"96220", Look::Spooklight},    {"96182", Look::Purified},       {"98385", Look::SweetHeartRare},
    {"98384", Look::SweetHeart},    {"98386", Look::SweetHeart},     {"98859", Look::SapphireShamrock},
    {"101194", Look::FlameRare},    {"101195", Look::Flame},         {"101192", Look::Flame},
};

// The owned upgrades that count for HasMaterialOverride: the owned looks without the two
// selected-only potions "92977", "95405", "96220", "98386" and "101192".
bool CountsAsOwnedLook(std::string_view id) {
  // "92977" is refused while "92723" counts, though both rows give Glitter. "99631" is refused
  // too, but it has no row among the owned looks.
  for (const LookRow& row : kSelectedLooks)
    if (row.id == id) return false;
  return true;
}


bool GhostApplies(const ActorInfo& record, bool noGhostEffect) {
  if (noGhostEffect) return false;
  // A record without an owner asks with user id -1.
  const auto owner = record.userInfo();
  return RecordStatusEffects::IsActive(std::string(kGhostEffect), owner ? owner->sfsUserId() : -1);
}

// The attribute is present, names a wish trait def and is not the excluded value.
bool TraitSet(const ActorInfo& record, const char* attribute, std::string_view excluded) {
  const auto it = record.Attributes.find(attribute);
  if (it == record.Attributes.end() || it->second == excluded) return false;
  // A trait id that names no def, or a def of another kind, counts as not set.
  return std::dynamic_pointer_cast<WishTraitDef>(ItemDefs::GetDef(InventoryType::Unknown, it->second)) != nullptr;
}

}  // namespace

bool ActorInfo::HasMaterialOverride(bool noGhostEffect) const {
  // The tests run from ghost to traits to upgrades, and the first hit ends the search, so upgrades
  // are looked at only when nothing before them applies.
  if (GhostApplies(*this, noGhostEffect)) return true;
  if (IsFantasy()) {
    // "85707" does not count as a material trait. It has no row in kFantasyTraitLooks either, so
    // with it both methods go on to the upgrades.
    if (TraitSet(*this, "85706", "85707")) return true;
    // These attributes count only on their own species, so a "88400" entry on a phoenix is
    // ignored. MaterialOverrideType does not read them, so a true result from here does not
    // promise a look other than None.
    if (IsDragon() && TraitSet(*this, "88400", "88459")) return true;
    if (IsJackalope() && TraitSet(*this, "94468", "94469")) return true;
    if (IsPhoenix() && TraitSet(*this, "97524", {})) return true;
  }
  // In this method a potion must be both selected and owned.
  const std::string selected = SelectedUpgrade();
  for (const LookRow& row : kSelectedLooks)
    if (row.id == selected && hasUpgrade(row.id)) return true;
  for (const LookRow& row : kOwnedLooks)
    if (CountsAsOwnedLook(row.id) && hasUpgrade(row.id)) return true;
  return false;
}

ActorMeshShaderOverrideType ActorInfo::MaterialOverrideType(bool noGhostEffect) const {
  if (GhostApplies(*this, noGhostEffect)) return Look::Ghost;
  if (IsFantasy()) {
    // A trait id without a row does not end the search: the animal can still get a look from its
    // upgrades.
    if (const auto it = Attributes.find(std::string(kMaterialAttribute)); it != Attributes.end())
      for (const LookRow& row : kFantasyTraitLooks)
        if (row.id == it->second) return row.look;
  }
  // A selected potion goes before the owned looks: with "74804" owned and "95405" selected, the
  // result is Opalescent and not Gold.
  const std::string selected = SelectedUpgrade();
  if (!selected.empty())
    for (const LookRow& row : kSelectedLooks)
      if (row.id == selected) return row.look;
  // The first owned row wins, so "95406" beats "95402" and gives OpalescentRare. All rows count
  // here, without CountsAsOwnedLook: an owned "92977" that is not selected still gives Glitter.
  for (const LookRow& row : kOwnedLooks)
    if (hasUpgrade(row.id)) return row.look;
  return Look::None;
}
