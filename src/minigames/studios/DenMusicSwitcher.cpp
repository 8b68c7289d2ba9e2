/*
 * Switches between two kinds of sound that must not overlap: the scene music, driven through
 * CoreSceneMusic, and player-made songs on song players. Each request silences the other kind
 * before it starts its own. The static Refs to the den's player and the preview player are the
 * shared state: they decide what ResumeOriginalMusic brings back, a den song while its player is
 * remembered, else the scene's earlier music.
 */
#include "minigames/studios/DenMusicSwitcher.h"

#include "core/audio/AudioMappings.h"
#include "core/audio/CoreAudioSource.h"
#include "core/audio/CoreSceneMusic.h"
#include "core/audio/KVRTAudioManager.h"
#include "core/logging/Dbg.h"
#include "data/defs/PurchasableDef.h"
#include "engine/GameObject.h"
#include "minigames/studios/MusicSequencePlaybackController.h"
#include "model/DenAudioItemInfo.h"

namespace {

MusicSequencePlaybackController* MakeSongPlayer(const char* name) {
  return Engine::GameObject::Create(name)->AddComponent<MusicSequencePlaybackController>();
}

void PauseSceneMusicIfPlaying() {
  if (CoreSceneMusic::IsPlaying()) CoreSceneMusic::Pause();
}

}  // namespace

MusicSequencePlaybackController* DenMusicSwitcher::LastCustomPlayer() { return _lastCustomPlayer.get(); }
MusicSequencePlaybackController* DenMusicSwitcher::LastPreviewPlayer() { return _lastPreviewPlayer.get(); }

bool DenMusicSwitcher::IsPlayingCustom() {
  return (_lastCustomPlayer && _lastCustomPlayer->IsPlaying()) || (_lastPreviewPlayer && _lastPreviewPlayer->IsPlaying());
}

CoreAudioSource* DenMusicSwitcher::ResolveMapping(const std::string& denMusicDefId) {
  KVRTAudioManager* audio = KVRTAudioManager::instance();
  DenMusicMapping* mapping = audio ? audio->denMusicMapping.get() : nullptr;
  return mapping ? mapping->GetMusic(denMusicDefId) : nullptr;
}

void DenMusicSwitcher::SetDenMusic(const std::shared_ptr<DenAudioItemInfo>& record) {
  if (!record) return;
  const std::string defId = record->def ? record->def->defID : std::string();
  std::string name = record->CustomName;
  if (name.empty())
    if (auto* item = dynamic_cast<PurchasableDef*>(record->def.get())) name = item->GetLocalizedName();
  Dbg::Log("Requested Den Music: " + name);
  if (defId == kCustomSongDefId) {
    // The Ref is also empty once the player's object has been destroyed, for instance with its
    // scene, so a new one is made then.
    if (!_lastCustomPlayer) _lastCustomPlayer = MakeSongPlayer("DenMusicSequencePlayer");
    MusicSequencePlaybackController* player = _lastCustomPlayer.get();
    // Asking again for the song that is already playing must not restart it.
    if (player->GetCurrentSongUUID() == record->CustomUUID && player->IsPlaying()) return;
    PauseSceneMusicIfPlaying();
    player->SetCustomSong(record);
    return;
  }
  // Read before the pause below, after which the den player would no longer count as playing.
  const bool wasCustom = IsPlayingCustom();
  if (_lastCustomPlayer) _lastCustomPlayer->Pause();
  CoreAudioSource* track = ResolveMapping(defId);
  if (!track) return;
  // The permission is open for this one call, and only if a song player was sounding; it is closed
  // again right after, so later requests are not affected.
  CoreSceneMusic::SetCanPlayAlreadyPlaying(wasCustom);
  CoreSceneMusic::OverrideSceneMusic(track->bundledAssetsAudioClipPath, track->audioMixerName, track->outputAudioMixerGroupName);
  CoreSceneMusic::SetCanPlayAlreadyPlaying(false);
  // Forgotten so that ResumeOriginalMusic returns to the scene music and does not restart the old
  // song.
  _lastCustomPlayer = nullptr;
}

void DenMusicSwitcher::PreviewDenMusic(const std::string& denMusicDefId) {
  const bool wasCustom = IsPlayingCustom();
  // Paused but still remembered, so the den's song can come back after the preview.
  if (_lastCustomPlayer) _lastCustomPlayer->Pause();
  if (_lastPreviewPlayer) _lastPreviewPlayer->Pause();
  CoreAudioSource* track = ResolveMapping(denMusicDefId);
  if (!track) return;
  CoreSceneMusic::SetCanPlayAlreadyPlaying(wasCustom);
  CoreSceneMusic::PlayTemporaryMusic(track->bundledAssetsAudioClipPath, track->audioMixerName, track->outputAudioMixerGroupName);
  CoreSceneMusic::SetCanPlayAlreadyPlaying(false);
}

void DenMusicSwitcher::PreviewCustomDenMusic(const std::shared_ptr<DenAudioItemInfo>& record, std::shared_ptr<Song> song) {
  // Checked before anything is paused, so a request with neither a song nor a record with a UUID
  // leaves the current music alone. A given song wins over the record.
  if (!song && (!record || record->CustomUUID.empty())) return;
  PauseSceneMusicIfPlaying();
  if (_lastCustomPlayer) _lastCustomPlayer->Pause();
  if (!_lastPreviewPlayer) _lastPreviewPlayer = MakeSongPlayer("MusicSequencePreview");
  else _lastPreviewPlayer->Pause();
  if (song) _lastPreviewPlayer->SetCustomSong(std::move(song));
  else _lastPreviewPlayer->SetCustomSong(record);
}

void DenMusicSwitcher::PauseDenMusic() {
  PauseSceneMusicIfPlaying();
  if (_lastCustomPlayer) _lastCustomPlayer->Pause();
}

// Ends a preview and restores the den's sound. If the den song is playing and no preview is,
// nothing needs restoring and it returns early. For example, after a mapped track was previewed
// over a den song, that song is paused but remembered, so the scene music is paused and the song
// restarts.
void DenMusicSwitcher::ResumeOriginalMusic() {
  // Both states are taken first, because pausing the preview player below would change the answer.
  const bool wasCustom = IsPlayingCustom();
  const bool denSongPlays = _lastCustomPlayer && _lastCustomPlayer->IsPlaying();
  if (_lastPreviewPlayer) {
    if (!_lastPreviewPlayer->IsPlaying() && denSongPlays) return;
    _lastPreviewPlayer->Pause();
  } else if (denSongPlays) {
    return;
  }
  if (_lastCustomPlayer) {
    PauseSceneMusicIfPlaying();
    _lastCustomPlayer->RestartSong();
    return;
  }
  CoreSceneMusic::SetCanPlayAlreadyPlaying(wasCustom);
  CoreSceneMusic::ResumeOriginalMusic();
  CoreSceneMusic::SetCanPlayAlreadyPlaying(false);
}
