// '%'-separated fields into every reader of the item records: the owned-item reader of each
// inventory type (owner and not), the den-state entry, gifts, the gift station, avatars, pets,
// pet stats and the den displays' shown records. A reader answers or raises the field reader's
// documented errors (a field past the end, a number that is none or out of range); nothing
// else, no crash. Defs exist for every id that starts with a digit; the id's last digit picks
// the den item's behaviour type.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "FuzzLog.h"
#include "FuzzReaderErrors.h"
#include "data/defs/BaseDef.h"
#include "dens/DenItemState.h"
#include "dens/DenManager.h"
#include "model/AvatarInfo.h"
#include "model/DenDisplayItemInfo.h"
#include "model/DisplayCaseCatalogItem.h"
#include "model/GiftInfo.h"
#include "model/InventoryItemInfo.h"
#include "model/ItemDefs.h"
#include "model/PetInfo.h"
#include "model/TimedDenItems.h"
#include "model/TradeItem.h"
#include "model/MasterBlockItemInfo.h"
#include "model/UserInfoMe.h"
#include "net/wire/XtReader.h"
#include "util/InvariantNumber.h"

namespace {

void InstallDefs() {
  static const bool done = [] {
    ItemDefHooks& h = ItemDefs::Hooks();
    h.getDef = [](InventoryType, std::string_view id) -> std::shared_ptr<BaseDef> {
      if (id.empty() || id.front() < '0' || id.front() > '9') return nullptr;
      auto def = std::make_shared<BaseDef>();
      def->defID = std::string(id);
      return def;
    };
    h.behaviorType = [](const BaseDef& d) { return static_cast<int32_t>((d.defID.back() - '0') * 2 % 19); };
    h.colorVariant = [](const BaseDef&, int32_t) { return std::vector<std::string>{"1", "2", "3", "4"}; };
    return true;
  }();
  (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  InstallDefs();
  FuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  const std::string payload(in.Rest());
  if (!UserInfo::Me::User()) UserInfo::Me::SetUser(UserInfo::Create("fuzz", UserNameStatus::Moderated, 1));
  const auto me = UserInfo::Me::User();
  for (int32_t type : {0, 1, 2, 3, 7, 8, 9, 10, 5}) {
    for (int variant = 0; variant < 3; ++variant) {
      XtReader reader = XtReader::FromPayload(payload);
      GuardedReaderErrors([&] {
        auto item = InventoryItemInfo::CreateOrGetFromInventory(static_cast<InventoryType>(type), variant != 0,
                                                                variant == 2, reader);
        if (item && (mode & 1) && type != 1) GuardedReaderErrors([&] { me->AddItemToInventory(item, static_cast<InventoryType>(type)); });
        if (item) {
          (void)item->SelectedUpgrade();
          GuardedReaderErrors([&] { (void)item->GetGummyFlavor(); });
          (void)item->GetMetaDataBool("fav", false);
        }
      });
    }
  }
  DenManager::SetShownDen((mode & 2) != 0, me);
  {
    XtReader reader = XtReader::FromPayload(payload);
    GuardedReaderErrors([&] {
      while (!reader.AtEnd()) (void)DenItemState::FromDenStateResponse(reader);
    });
  }
  {
    XtReader reader = XtReader::FromPayload(payload);
    GuardedReaderErrors([&] {
      while (!reader.AtEnd()) (void)GiftInfo::Create(reader);
    });
  }
  {
    XtReader reader = XtReader::FromPayload(payload);
    GiftStation station;
    GuardedReaderErrors([&] { station.Parse(reader); });
  }
  for (int reader = 0; reader < 6; ++reader) {
    XtReader fields = XtReader::FromPayload(payload);
    GuardedReaderErrors([&] {
      if (reader == 0) (void)AvatarInfo::FromServer(fields);
      if (reader == 1) (void)PetInfo::FromServer(fields);
      if (reader == 2) {
        PetInfo::Stats stats;
        stats.Read(fields);
      }
      if (reader == 3) (void)MyAvatarItemInfo().OnUsed(fields);
      if (reader == 4) MyAvatarItemInfo().ParseDenStateResponseData(fields);
      if (reader == 5) (void)MyPetItemInfo().OnUsed(fields);
    });
  }
  // Trade entries (a list ends at the first unreadable one) and the timed and block-build den
  // items' own fields.
  {
    XtReader reader = XtReader::FromPayload(payload);
    GuardedReaderErrors([&] {
      const auto entries = TradeItem::ParseList(reader, 8, (mode & 4) ? me : nullptr);
      for (const auto& e : entries) FUZZ_CHECK(e && e->info);
    });
  }
  for (int kind = 0; kind < 4; ++kind) {
    XtReader reader = XtReader::FromPayload(payload);
    GuardedReaderErrors([&] {
      std::shared_ptr<DenAccessoryInfo> record;
      if (kind == 0) record = std::make_shared<IncubatorDenItemInfo>();
      if (kind == 1) record = std::make_shared<PaintSeedTreeItemInfo>();
      if (kind == 2) record = std::make_shared<GrowableItemInfo>();
      if (kind == 3) record = std::make_shared<MasterBlockItemInfo>();
      if (mode & 8)
        record->ParseDenStateResponseData(reader);
      else
        record->Parse(reader);
    });
  }
  DisplayCaseCatalogItem entry;
  entry.fromString(payload);
  (void)entry.ToString();
  // Keep the account's lists small across runs.
  if (me->denAccessories().size() > 64 || me->avatarAccessories().size() > 64) UserInfo::Clear();
  return 0;
}
