#pragma once
// Den music. A record of the custom-song def "70851" is a player-made song, downloaded on demand.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/PurchasedItemInfo.h"

class Song;
struct MusicSequencerResponse;

// Shares itself weakly with its song download, so the answer reaches it only while it lives.
class DenAudioItemInfo : public PurchasedItemInfo, public std::enable_shared_from_this<DenAudioItemInfo> {
 public:
  static constexpr std::string_view CUSTOM_SONG_DEF_ID = "70851";

  using PurchasedItemInfo::PurchasedItemInfo;
  // A record with the den music chart's def; the item string, the song name, CustomUUID and
  // CreatorUserName.
  static std::shared_ptr<DenAudioItemInfo> FromServer(std::string_view defId, XtReader& reader);
  void Parse(XtReader& reader) override;

  using SongCallback = std::function<void(std::shared_ptr<Song>)>;
  // None for a song that is not player-made; the held song; else asks the music service (one
  // request per call that finds no song) and answers when it comes.
  void GetOrDownloadSong(SongCallback callback);
  void OnSongDownloaded(std::shared_ptr<Song> song, const MusicSequencerResponse& response);
  const std::shared_ptr<Song>& CustomSong() const { return customSong_; }

  std::string CustomUUID;
  std::string CustomName;
  std::string CreatorUUID;
  int32_t CreatorID = -1;
  std::string CreatorUserName;

 private:
  std::vector<SongCallback> pendingCallbacks_;
  std::shared_ptr<Song> customSong_;
};
