/*
 * Turns a song into instrument objects driven by one static clock. SetSong stores the song, pauses
 * and starts a routine that launches a template load per patch, then polls templates_ until each
 * track's patch has an entry. An entry means the load has ended, with null standing for failure,
 * so one bad patch cannot stall the rest. RefreshSequencers then copies the templates into
 * sequencers, and RestartSong rewinds and runs the clock. The routines hold Ref handles and test
 * them after waits, because the controller or a template may go away meanwhile.
 */
#include "minigames/studios/MusicSequencePlaybackController.h"

#include <utility>

#include "content/BundleEnums.h"
#include "content/cache/ObjectCacheManager.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioMixerReference.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/catalogue/OfferDefs.h"
#include "data/charts/BundleIDChartData.h"
#include "engine/Audio.h"
#include "engine/AudioMixer.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "minigames/studios/Song.h"
#include "model/DenAudioItemInfo.h"

namespace {

// The path is taken by value so that the routine's frame owns it across the wait. Without a cache
// the callback still gets null, which the caller handles as a failed load.
Engine::Routine LoadThroughCache(std::string path, Engine::GameObject* requester,
                                 std::function<void(Engine::GameObject*)> done) {
  ObjectCacheManager* cache = ObjectCacheManager::instance();
  if (!cache) {
    done(nullptr);
    co_return;
  }
  co_yield cache->GetCachedObject<Engine::GameObject>(std::move(path), requester, BundleLoadType::LoadAsset,
                                                      BundleQueue::HighPriority, std::move(done), AssetQualityLevel::None);
}

}  // namespace

// Returns a reference to one static function, so assigning to it changes the loader for all
// controllers.
MusicSequencePlaybackController::TemplateLoader& MusicSequencePlaybackController::Loader() {
  static TemplateLoader loader = [](std::string path, Engine::GameObject* requester,
                                    std::function<void(Engine::GameObject*)> done) {
    return LoadThroughCache(std::move(path), requester, std::move(done));
  };
  return loader;
}

// Copies the base part alone. The song, templates and instrument list start empty, otherwise a
// clone would switch and destroy the instrument objects of its original.
MusicSequencePlaybackController::MusicSequencePlaybackController(const MusicSequencePlaybackController& other)
    : ManagedBehaviour(other) {}

Engine::SequencerClock* MusicSequencePlaybackController::Clock() {
  if (!_clock) InitializeClock();
  return _clock.get();
}

void MusicSequencePlaybackController::InitializeClock() {
  Engine::SequencerClock* found = Engine::FindObjectOfType<Engine::SequencerClock>();
  if (!found) found = Engine::GameObject::Create("MusicSequenceClock")->AddComponent<Engine::SequencerClock>();
  _clock = found;
}

void MusicSequencePlaybackController::MStart() {
  ManagedBehaviour::MStart();
  CreateObjectStructure();
  // Searches again even when a clock is already held, unlike Clock(), which searches when the
  // reference is empty.
  InitializeClock();
  Pause();
}

void MusicSequencePlaybackController::CreateObjectStructure() {
  // Makes repeated calls harmless: MStart and each RefreshSequencers call this, in whichever order
  // they come.
  if (trackParent_) return;
  auto* tracks = Engine::GameObject::Create("Tracks");
  tracks->transform()->SetParent(transform(), false);
  trackParent_ = tracks->transform();
}

bool MusicSequencePlaybackController::IsPlaying() const { return Clock()->running; }

void MusicSequencePlaybackController::Pause() {
  Clock()->running = false;
  SetPlayerEnabled(false);
}

void MusicSequencePlaybackController::RestartSong() {
  Engine::SequencerClock* clock = Clock();
  SynchronizeClockToThisPlayer();
  SetPlayerEnabled(true);
  // The step is set one before beat 0 so that the first advance lands on the first beat; tempo and
  // instruments are ready before the clock runs.
  clock->SetStep(-1);
  clock->running = true;
}

void MusicSequencePlaybackController::SynchronizeClockToThisPlayer() {
  // The clock keeps a single tempo for all controllers, so RestartSong calls this again to put its
  // own song's BPM back.
  Clock()->bpm = _song ? static_cast<float>(_song->BPM) : 0.0f;
}

void MusicSequencePlaybackController::SetPlayerEnabled(bool on) {
  for (Engine::GameObject* object : sequencerObjects_)
    if (object) object->SetActive(on);
}

void MusicSequencePlaybackController::SetSong(std::shared_ptr<Song> song) {
  _song = std::move(song);
  // Reads _song, so the assignment must come first. With a null song this pauses and clears the
  // templates, and starts no load.
  SetStateToCurrentSong();
  SynchronizeClockToThisPlayer();
}

void MusicSequencePlaybackController::SetCustomSong(std::shared_ptr<DenAudioItemInfo> item) {
  // Stored before the download, so GetCurrentSongUUID already answers for the new item while its
  // song is on the way. A null item or one without a UUID leaves the current song as it is.
  _CustomSongInfo = std::move(item);
  if (!_CustomSongInfo || _CustomSongInfo->CustomUUID.empty()) return;
  Engine::Ref<MusicSequencePlaybackController> self(this);
  _CustomSongInfo->GetOrDownloadSong([self](std::shared_ptr<Song> song) {
    if (self) self->SetSong(std::move(song));
  });
}

std::string MusicSequencePlaybackController::GetCurrentSongUUID() const {
  return _CustomSongInfo ? _CustomSongInfo->CustomUUID : std::string();
}

void MusicSequencePlaybackController::SetStateToCurrentSong() {
  Pause();
  // Cleared before the routine starts, since it takes an existing entry as a finished load.
  templates_.clear();
  if (_song) StartCoroutine(DownloadAllPatchTemplatesForCurrentSong(Engine::Ref<MusicSequencePlaybackController>(this)));
}

Engine::Routine MusicSequencePlaybackController::DownloadAllPatchTemplatesForCurrentSong(
    Engine::Ref<MusicSequencePlaybackController> self) {
  // Holding the song here keeps its tracks alive through the waits, even if _song is replaced.
  const std::shared_ptr<Song> song = self->_song;
  for (int32_t t = 0; t < song->NumTracks; ++t) {
    const std::string patch = song->GetTrack(t)->PatchDefId;
    // Skips patches with a recorded outcome. Two tracks sharing a patch that is still loading may
    // each start a load; DownloadPatchTemplate then keeps the first result.
    if (self->templates_.count(patch)) continue;
    const auto def = BundleIDChartData::GetDefWithDefID(patch, false);
    if (!def) {
      // Without a bundle def the wait would never end: the track is skipped instead.
      Dbg::LogError("MusicSequencePlaybackController - patch " + patch + " has no bundle def; its tracks are skipped");
      self->templates_.emplace(patch, nullptr);
      continue;
    }
    // Started without being awaited, so the loads of different patches overlap.
    GCR::instance()->StartCoroutine(DownloadPatchTemplate(self, patch, def->path));
  }
  co_yield nullptr;
  const auto allIn = [&self, &song] {
    // A controller that has gone counts as finished, which ends the polling loop; the check after
    // the loop then leaves.
    if (!self) return true;
    for (int32_t t = 0; t < song->NumTracks; ++t)
      if (!self->templates_.count(song->GetTrack(t)->PatchDefId)) return false;
    return true;
  };
  while (!allIn()) co_yield nullptr;
  if (!self) co_return;
  // Must precede RestartSong, which activates the objects in sequencerObjects_.
  self->RefreshSequencers();
  self->RestartSong();
}

// Records an outcome whether the load worked or not, because the polling routine waits for the
// entry. The callback writes into this routine's locals; if it is not called before the loader
// ends, the load counts as failed.
Engine::Routine MusicSequencePlaybackController::DownloadPatchTemplate(Engine::Ref<MusicSequencePlaybackController> self,
                                                                       std::string patchId, std::string path) {
  Engine::GameObject* loaded = nullptr;
  bool done = false;
  co_yield Loader()(path, self ? self->gameObject() : nullptr, [&loaded, &done](Engine::GameObject* object) {
    loaded = object;
    done = true;
  });
  if (loaded) {
    // Groups are set on the template before it is recorded, so the instruments copied from it
    // carry them.
    co_yield SetupMixersOnSequencer(loaded, self ? self->gameObject() : nullptr);
  } else {
    Dbg::LogError(patchId + " failed to load!");
  }
  if (self && !self->templates_.count(patchId)) self->templates_.emplace(patchId, loaded);
}

void MusicSequencePlaybackController::RefreshSequencers() {
  for (Engine::GameObject* object : sequencerObjects_)
    if (object) Engine::Object::Destroy(object);
  sequencerObjects_.clear();
  if (!_song) return;
  CreateObjectStructure();
  for (int32_t t = 0; t < _song->NumTracks; ++t) {
    const MusicSequence* track = _song->GetTrack(t);
    const auto found = templates_.find(track->PatchDefId);
    if (found == templates_.end() || !found->second) continue;
    Engine::GameObject* instrument = Engine::GameObject::Instantiate(*found->second, trackParent_);
    // Listed before the sequencer check, so an instrument without a sequencer is still switched
    // and destroyed with the others.
    sequencerObjects_.push_back(instrument);
    Engine::Sequencer* sequencer = instrument->GetComponentInChildren<Engine::Sequencer>(true);
    if (!sequencer) continue;
    sequencer->clock = Clock();
    sequencer->length = _song->SongLength;
    // Drops the notes that came with the template. A note at beat 4 lasting 2 with MIDI 60 becomes
    // {4.0, 2.0, 60, 1.0}, whatever its Gain.
    sequencer->notes.clear();
    for (const auto& note : track->GetAllNotes())
      sequencer->notes.push_back({static_cast<double>(note->StartIndex), static_cast<double>(note->Duration),
                                  note->MidiNote(), 1.0f});
  }
  built_ = true;
}

// Changes the template itself rather than a copy. Each mixer look-up can wait, so the objects are
// held through Ref and tested again before they are written to.
Engine::Routine MusicSequencePlaybackController::SetupMixersOnSequencer(Engine::GameObject* templateObject,
                                                                         Engine::GameObject* reference) {
  if (!templateObject) co_return;
  const Engine::Ref<Engine::GameObject> held(templateObject);
  const Engine::Ref<Engine::GameObject> requester(reference);
  auto* mixerReference = templateObject->GetComponentInChildren<CoreAudioMixerReference>(true);
  if (mixerReference && mixerReference->audioSource) {
    Engine::Ref<Engine::AudioSource> source = mixerReference->audioSource;
    Engine::AudioMixer* mixer = nullptr;
    Engine::AudioMixerGroup* group = nullptr;
    co_yield GCR::instance()->StartCoroutine(CoreAudioManager::GetMixer(
        mixerReference->audioMixerName, mixerReference->outputAudioMixerGroupName, requester.get(),
        [&mixer](Engine::AudioMixer* m) { mixer = m; }, [&group](Engine::AudioMixerGroup* g) { group = g; }));
    if (mixer && group && source) source->outputAudioMixerGroup = group;
  }
  if (!held) co_return;
  const Engine::Ref<Engine::Sampler> sampler(held->GetComponentInChildren<Engine::Sampler>(true));
  // The first zone without a group looks the sampler's mixer up (again, until it is found);
  // the zones after it take their groups from that mixer by name.
  Engine::Ref<Engine::AudioMixer> mixer;
  for (size_t i = 0; sampler && i < sampler->keyZones.size(); ++i) {
    if (sampler->keyZones[i].outputGroup) continue;
    // Copied because the zone may vanish with its sampler during the look-up.
    const std::string groupName = sampler->keyZones[i].outputGroupName;
    Engine::AudioMixerGroup* group = nullptr;
    // With three zones lacking groups, zone 0 waits for the mixer and gets its group along with
    // it; zones 1 and 2 then need no wait. If zone 0 finds no mixer, zone 1 tries with its own
    // group name.
    if (!mixer) {
      Engine::AudioMixer* found = nullptr;
      co_yield GCR::instance()->StartCoroutine(CoreAudioManager::GetMixer(
          sampler->mixerName, groupName, requester.get(),
          [&found](Engine::AudioMixer* m) { found = m; }, [&group](Engine::AudioMixerGroup* g) { group = g; }));
      mixer = found;
    } else {
      group = CoreAudioManager::GetMixerGroupFromMixer(mixer.get(), groupName);
    }
    // The sampler may have gone with its template while the look-up waited.
    if (group && sampler && i < sampler->keyZones.size()) sampler->keyZones[i].outputGroup = group;
  }
}
