/*
 * Reads den music records and fetches the song behind a player-made one when it is first needed.
 * GetOrDownloadSong answers at once from the record if it can; otherwise it queues the callback
 * and sends a request, and OnSongDownloaded stores the song and serves the whole queue.
 */
#include "model/DenAudioItemInfo.h"

#include "model/ItemDefs.h"
#include "data/defs/BaseDef.h"
#include "model/MusicSequencerResponse.h"
#include "model/RecordRequests.h"
#include "net/wire/XtReader.h"

namespace {

// A song name: '/'-joined word ids, each localised and joined with spaces, or one localisation id.
std::string LocalizedSongName(const std::string& combined) {
  std::string name;
  size_t begin = 0;
  for (;;) {
    const size_t end = combined.find('/', begin);
    // For "12/34" the first pass takes "12" and the second starts at 3 and takes "34" to the end.
    // Text without a slash is a single pass.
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
  // The name is localised while parsing, and the word ids are not kept.
  CustomName = LocalizedSongName(reader.ReadString());
  CustomUUID = reader.ReadString();
  CreatorUserName = reader.ReadString();
}

void DenAudioItemInfo::GetOrDownloadSong(SongCallback callback) {
  if (!def || def->defID != CUSTOM_SONG_DEF_ID) {
    if (callback) callback(nullptr);
    return;
  }
  if (customSong_) {
    if (callback) callback(customSong_);
    return;
  }
  // Queued before the request, so the callback is already waiting whenever the answer comes. The
  // first answer serves all waiting callers; later ones replace the song and find the queue empty.
  pendingCallbacks_.push_back(std::move(callback));
  // The answer reaches the record only while it lives.
  std::weak_ptr<DenAudioItemInfo> self = weak_from_this();
  RecordRequests::GetSong(CustomUUID, [self](std::shared_ptr<Song> song, const MusicSequencerResponse& response) {
    if (auto record = self.lock()) record->OnSongDownloaded(std::move(song), response);
  });
}

void DenAudioItemInfo::OnSongDownloaded(std::shared_ptr<Song> song, const MusicSequencerResponse& response) {
  customSong_ = std::move(song);
  CreatorUUID = response.creatorUuid;
  CreatorID = response.creatorUserId;
  // The queue is moved out first, so a callback that calls GetOrDownloadSong again cannot change
  // the list being walked. If the song is null, the callbacks get null and a later call asks
  // again.
  auto waiting = std::move(pendingCallbacks_);
  pendingCallbacks_.clear();
  for (const auto& callback : waiting)
    if (callback) callback(customSong_);
}
