#pragma once
// Plays a song outside the studio on the scene's one sequencer clock, shared by every controller
// (a clock found in the loaded scenes, else a new object "MusicSequenceClock"): Pause on one
// pauses them all, and IsPlaying is whether that clock runs. Setting a song pauses, loads the
// instrument template of every track's patch (bundle def of the patch id, through the object
// cache on the global runner), builds one instrument object per track with a template under the
// child "Tracks" and restarts from beat 0. A patch without a bundle def, or a template that does
// not load, is logged and recorded without a template: its tracks are skipped, the rest play.
// GetCurrentSongUUID is the UUID of the den music item last given, at once. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Routine.h"

class DenAudioItemInfo;
class Song;

namespace Engine {
class GameObject;
class SequencerClock;
class Transform;
}  // namespace Engine

class MusicSequencePlaybackController : public ManagedBehaviour {
  KVRT_TYPE(MusicSequencePlaybackController, ManagedBehaviour, "MusicSequencePlaybackController")

 public:
  // Loads the asset at a bundle path for a requester and hands the object (none on failure) to
  // the callback; the object cache unless a caller installs another (content this build lacks).
  using TemplateLoader =
      std::function<Engine::Routine(std::string path, Engine::GameObject* requester,
                                    std::function<void(Engine::GameObject*)> done)>;
  static TemplateLoader& Loader();

  MusicSequencePlaybackController() = default;
  MusicSequencePlaybackController(const MusicSequencePlaybackController& other);

  static Engine::SequencerClock* Clock();
  static void InitializeClock();
  // Routes the template's source to its mixer group (CoreAudioMixerReference), then gives each
  // key zone of its sampler that has no group yet the group it names in the sampler's mixer
  // (looked up on the global runner until found, then taken from that mixer by name).
  static Engine::Routine SetupMixersOnSequencer(Engine::GameObject* templateObject, Engine::GameObject* reference);

  void MStart() override;
  bool IsPlaying() const;
  void Pause();
  void RestartSong();
  void SetSong(std::shared_ptr<Song> song);
  void SetCustomSong(std::shared_ptr<Song> song) { SetSong(std::move(song)); }
  void SetCustomSong(std::shared_ptr<DenAudioItemInfo> item);
  std::string GetCurrentSongUUID() const;
  void SynchronizeClockToThisPlayer();
  void SetPlayerEnabled(bool on);
  void SetStateToCurrentSong();
  void RefreshSequencers();
  void CreateObjectStructure();

  const std::shared_ptr<Song>& song() const { return _song; }
  const std::vector<Engine::GameObject*>& SequencerObjects() const { return sequencerObjects_; }
  // Patch def id -> template (none: failed); for tests and the studio.
  const std::map<std::string, Engine::GameObject*>& Templates() const { return templates_; }

 private:
  static Engine::Routine DownloadAllPatchTemplatesForCurrentSong(Engine::Ref<MusicSequencePlaybackController> self);
  static Engine::Routine DownloadPatchTemplate(Engine::Ref<MusicSequencePlaybackController> self, std::string patchId,
                                               std::string path);

  inline static Engine::Ref<Engine::SequencerClock> _clock;
  Engine::Transform* trackParent_ = nullptr;
  std::map<std::string, Engine::GameObject*> templates_;
  std::vector<Engine::GameObject*> sequencerObjects_;
  std::shared_ptr<DenAudioItemInfo> _CustomSongInfo;
  std::shared_ptr<Song> _song;
  bool built_ = false;
};
