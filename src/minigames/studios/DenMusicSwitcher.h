#pragma once
// A den's music: a den music item's mapped track becomes the scene's music; the player-made song
// item "70851" plays on a song player of its own ("DenMusicSequencePlayer"); store and viewer
// previews play as temporary music or on a preview song player ("MusicSequencePreview"); the
// earlier music comes back afterwards. Static operations only; the players live on their objects.
#include <memory>
#include <string>

#include "core/ManagedBehaviour.h"

class CoreAudioSource;
class DenAudioItemInfo;
class MusicSequencePlaybackController;
class Song;

class DenMusicSwitcher : public ManagedBehaviour {
  KVRT_TYPE(DenMusicSwitcher, ManagedBehaviour, "DenMusicSwitcher")

 public:
  static constexpr const char* kCustomSongDefId = "70851";

  static void SetDenMusic(const std::shared_ptr<DenAudioItemInfo>& record);
  static void PreviewDenMusic(const std::string& denMusicDefId);
  static void PreviewCustomDenMusic(const std::shared_ptr<DenAudioItemInfo>& record, std::shared_ptr<Song> song);
  static void PauseDenMusic();
  static void ResumeOriginalMusic();
  // The mapped track of a den music item; none without the audio manager or its loaded mapping.
  static CoreAudioSource* ResolveMapping(const std::string& denMusicDefId);
  static bool IsPlayingCustom();

  static MusicSequencePlaybackController* LastCustomPlayer();
  static MusicSequencePlaybackController* LastPreviewPlayer();
  static void ResetStatics() {
    _lastCustomPlayer = nullptr;
    _lastPreviewPlayer = nullptr;
  }

 private:
  inline static Engine::Ref<MusicSequencePlaybackController> _lastCustomPlayer;
  inline static Engine::Ref<MusicSequencePlaybackController> _lastPreviewPlayer;
};
