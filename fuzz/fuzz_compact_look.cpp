// A saved look text and the entry's flag bits into the avatar and pet look readers. A reader
// gives a record or none (with a logged line), never reads past the bytes and never crashes. A
// look read with every section and written again is stable: reading and writing that text once
// more gives the same text.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "FuzzLog.h"
#include "data/defs/AvatarDef.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/ItemDefs.h"
#include "model/PetInfo.h"

namespace {

void InstallDefs() {
  static const bool done = [] {
    ItemDefHooks& h = ItemDefs::Hooks();
    h.getDef = [](InventoryType kind, std::string_view id) -> std::shared_ptr<BaseDef> {
      if (id.empty() || id.front() < '1' || id.front() > '9') return nullptr;
      std::shared_ptr<BaseDef> def;
      if (kind == InventoryType::Avatar || kind == InventoryType::Pet)
        def = std::make_shared<AvatarDef>();
      else
        def = std::make_shared<BaseDef>();
      def->defID = std::string(id);
      return def;
    };
    h.localizedString = [](std::string_view id) { return "text " + std::string(id); };
    h.globalInt = [](std::string_view, int32_t) { return 4; };
    return true;
  }();
  (void)done;
}

bool Bit(uint8_t flags, int bit) { return ((flags >> bit) & 1) != 0; }

std::string AvatarRound(const std::string& text, uint8_t flags) {
  ActorInfo::Accessories accessories;
  auto avatar = AvatarInfo::FromBase64String(text, Bit(flags, 1), Bit(flags, 2), Bit(flags, 3), Bit(flags, 4),
                                             Bit(flags, 7), Bit(flags, 6), accessories);
  if (!avatar) return {};
  (void)avatar->HasMaterialOverride(true);
  return avatar->ToBase64String(&accessories);
}

std::string PetRound(const std::string& text, uint8_t flags) {
  ActorInfo::Accessories accessories;
  auto pet = PetInfo::FromBase64String(text, Bit(flags, 1), Bit(flags, 2), Bit(flags, 4), Bit(flags, 7), accessories);
  if (!pet) return {};
  (void)pet->MaterialOverrideType(true);
  return pet->ToBase64String(&accessories);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  InstallDefs();
  FuzzInput in(data, size);
  const uint8_t flags = in.Byte();
  const std::string text(in.Rest());
  const std::string avatar = AvatarRound(text, flags);
  const std::string pet = PetRound(text, flags);
  // Every section on: written again, the text reads and writes to itself.
  const std::string full = AvatarRound(text, 0xFE);
  if (!full.empty() && AvatarRound(full, 0xFE) != full) std::abort();
  const std::string fullPet = PetRound(text, 0xFE);
  if (!fullPet.empty() && PetRound(fullPet, 0xFE) != fullPet) std::abort();
  (void)avatar;
  (void)pet;
  return 0;
}
