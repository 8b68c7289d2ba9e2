#include "model/DenAudioItemInfo.h"

#include "model/ItemDefs.h"
#include "net/XtReader.h"

namespace {

// A song name: '/'-joined word ids, each localised and joined with spaces, or one localisation id.
std::string LocalizedSongName(const std::string& combined) {
  std::string name;
  size_t begin = 0;
  for (;;) {
    const size_t end = combined.find('/', begin);
    const std::string word = ItemDefs::LocalizedString(combined.substr(begin, end == std::string::npos ? end : end - begin));
    if (!name.empty()) name += ' ';
    name += word;
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  return name;
}

}  // namespace

std::shared_ptr<DenAudioItemInfo> DenAudioItemInfo::FromServer(std::string_view defId, XtReader& reader) {
  return InventoryItemInfo::FromServer<DenAudioItemInfo>(ItemDefs::GetDef(InventoryType::DenAudio, defId), reader);
}

void DenAudioItemInfo::Parse(XtReader& reader) {
  PurchasedItemInfo::Parse(reader);
  CustomName = LocalizedSongName(reader.ReadString());
  CustomUUID = reader.ReadString();
  CreatorUserName = reader.ReadString();
}
