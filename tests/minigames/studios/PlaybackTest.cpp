/*
 * Checks song playback from the templates loaded for each track, through mixer routing, to the
 * notes fired by a running clock, and ends with a block model and a song together. The fixture
 * puts its own functions in place of the static template and asset loaders; they answer a frame
 * later, so tests must run frames before they look at results. Controllers share one static clock,
 * which means that playing or pausing through one shows in the others. Both loaders have to be
 * reset after each test, because they capture the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StudiosFixture.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioMixerReference.h"
#include "core/routines/GCR.h"
#include "data/catalogue/OfferDefs.h"
#include "data/charts/BundleIDChartData.h"
#include "engine/Audio.h"
#include "engine/AudioMixer.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "minigames/studios/MusicSequencePlaybackController.h"
#include "minigames/studios/Song.h"
#include "minigames/studios/BlockSaveData.h"
#include "model/DenAudioItemInfo.h"
#include "minigames/studios/MasterBlockBuilder.h"
#include "model/MasterBlockItemInfo.h"
#include "support/FrameWaits.h"

namespace {

// Hands the test's template for every bundle path, counting the loads.
Engine::Routine HandTemplate(Engine::GameObject* object, std::function<void(Engine::GameObject*)> done) {
  // Lets one frame pass before answering, so the controller has to cope with a load that is not
  // finished at once. `done` is taken by value because the coroutine has to own it across the
  // yield.
  co_yield nullptr;
  done(object);
}

class PlaybackTest : public studiostest::StudiosTest {
 protected:
  void SetUp() override {
    StudiosTest::SetUp();
    auto* bundles = Engine::GameObject::Create("bundles")->AddComponent<BundleIDChartData>();
    bundles->SetInstance();
    // Just these two patches get a bundle def. A track on another one, such as 999 further down,
    // has no path to load from.
    for (const char* id : {"44", "55"}) {
      auto def = std::make_shared<BundleIDDef>();
      def->defID = id;
      def->path = std::string("Instruments/") + id;
      bundles->CacheDef(def);
    }
    template_ = Engine::GameObject::Create("Instrument");
    sequencer_ = template_->AddComponent<Engine::Sequencer>();
    template_->SetActive(false);
    // The loader is static, so the former one is kept and put back in TearDown. The replacement
    // captures `this` and would dangle once the fixture is gone.
    saved_ = MusicSequencePlaybackController::Loader();
    MusicSequencePlaybackController::Loader() = [this](std::string path, Engine::GameObject*,
                                                       std::function<void(Engine::GameObject*)> done) {
      loads_.push_back(path);
      return HandTemplate(template_, std::move(done));
    };
  }
  void TearDown() override {
    MusicSequencePlaybackController::Loader() = saved_;
    // The asset loader set by ServeInstrumentMixer captures the fixture too. Clearing it is
    // harmless for the tests that never set it.
    CoreAudioManager::assetLoader = nullptr;
    StudiosTest::TearDown();
  }
  // Serves the mixer "Instruments" (groups Piano, Strings, Drums) a frame after it is asked for,
  // counting the asks by path.
  void ServeInstrumentMixer() {
    instruments_ = Engine::AudioMixer::Make("Instruments", {"Piano", "Strings", "Drums"});
    CoreAudioManager::assetLoader = [this](std::string path, const Engine::TypeInfo&, Engine::GameObject*, bool, bool,
                                           CoreAudioManager::ObjectCallback callback) {
      mixerAsks_.push_back(path);
      // Any other path is answered with a null mixer, still through the callback, so a caller
      // waiting for the answer does not hang.
      return ServeMixer(path == "Audio/Mixers/Instruments" ? instruments_ : nullptr, std::move(callback));
    };
  }
  static Engine::Routine ServeMixer(Engine::AudioMixer* mixer, CoreAudioManager::ObjectCallback callback) {
    // The function is static and takes its arguments by value, so after the yield it needs neither
    // the fixture nor the lambda that started it.
    co_yield nullptr;
    callback(mixer);
  }
  Engine::AudioMixerGroup* Group(const char* name) const {
    // Needs ServeInstrumentMixer to have run first, since instruments_ is null until then. A name
    // that the mixer lacks gives null.
    for (const auto& g : instruments_->groups)
      if (g->name() == name) return g.get();
    return nullptr;
  }
  MusicSequencePlaybackController* NewController(const char* name) {
    auto* c = Engine::GameObject::Create(name)->AddComponent<MusicSequencePlaybackController>();
    // MStart is called by hand, so the controller is set up before any frame has run and a test
    // can give it a song right away.
    c->MStart();
    return c;
  }
  // Two tracks on patch 44 and one on 55 (120 BPM, 32 beats).
  static std::shared_ptr<Song> ThreeTracks() {
    auto song = std::make_shared<Song>(3, 32, 120, "44");
    // The other two tracks stay on the song's own patch, 44. Track 1 gets no notes but still
    // counts as a track: it is loaded and gets its sequencer object.
    song->GetTrack(2)->PatchDefId = "55";
    for (int beat : {0, 8, 16, 24}) song->GetTrack(0)->SetNote(std::make_shared<Note>(60, 1, beat, 2), beat, 0);
    for (int beat : {4, 12}) song->GetTrack(2)->SetNote(std::make_shared<Note>(64, 1, beat, 4), beat, 4);
    return song;
  }

  Engine::GameObject* template_ = nullptr;
  Engine::Sequencer* sequencer_ = nullptr;
  MusicSequencePlaybackController::TemplateLoader saved_;
  std::vector<std::string> loads_;
  Engine::AudioMixer* instruments_ = nullptr;
  std::vector<std::string> mixerAsks_;
};

TEST_F(PlaybackTest, SongsPlayOnTheSharedClock) {
  auto* den = NewController("DenMusicSequencePlayer");
  auto* preview = NewController("MusicSequencePreview");
  EXPECT_EQ(den->GetCurrentSongUUID(), "");
  EXPECT_FALSE(den->IsPlaying());

  den->SetSong(ThreeTracks());
  t_->Frames(5);
  ASSERT_TRUE(den->IsPlaying());
  // Each track asks for its template, even when an earlier track has the same patch, while
  // Templates holds one entry per patch: three loads, two templates.
  EXPECT_EQ(loads_, (std::vector<std::string>{"Instruments/44", "Instruments/44", "Instruments/55"}));
  EXPECT_EQ(den->Templates().size(), 2u);
  ASSERT_EQ(den->SequencerObjects().size(), 3u);
  const auto* built = den->SequencerObjects()[0]->GetComponent<Engine::Sequencer>();
  EXPECT_EQ(built->length, 32);
  ASSERT_EQ(built->notes.size(), 4u);
  EXPECT_EQ(built->notes[1].beat, 8);
  EXPECT_EQ(built->notes[1].length, 2);
  EXPECT_EQ(MusicSequencePlaybackController::Clock()->bpm, 120);

  // One clock: pausing the preview stops the den player too.
  EXPECT_TRUE(preview->IsPlaying());
  // The preview counts as playing without a song of its own, because IsPlaying answers for the
  // shared clock. For the same reason its Pause stops the den player.
  preview->Pause();
  EXPECT_FALSE(den->IsPlaying());
  den->Pause();
  EXPECT_FALSE(den->SequencerObjects()[0]->activeSelf());
  t_->Frames(10);
  const size_t loadsBefore = loads_.size();
  den->RestartSong();
  EXPECT_TRUE(den->IsPlaying());
  // A restart puts the clock one beat before the first, so a note on beat 0 still lies ahead and
  // is played.
  EXPECT_EQ(MusicSequencePlaybackController::Clock()->beats(), -1);
  EXPECT_TRUE(den->SequencerObjects()[0]->activeSelf());
  // A load started by the restart could arrive some frames late, so a few are run before the
  // counts are compared.
  t_->Frames(3);
  EXPECT_EQ(loads_.size(), loadsBefore) << "restarting loads nothing";
  EXPECT_EQ(Engine::FindObjectsOfType<Engine::SequencerClock>().size(), 1u);
}

TEST_F(PlaybackTest, CustomSongsAndMissingPatches) {
  auto* den = NewController("DenMusicSequencePlayer");
  auto item = std::make_shared<DenAudioItemInfo>(nullptr);
  item->CustomUUID = "U";
  // Giving the item sets the id that GetCurrentSongUUID returns but plays nothing yet. The song
  // passed to the other overload below starts playback and leaves that id as it is.
  den->SetCustomSong(item);
  EXPECT_EQ(den->GetCurrentSongUUID(), "U");
  EXPECT_FALSE(den->IsPlaying());

  // A patch without a bundle def is skipped; the other track plays.
  auto song = std::make_shared<Song>(2, 8, 96, "44");
  song->GetTrack(1)->PatchDefId = "999";
  den->SetCustomSong(song);
  t_->Frames(5);
  EXPECT_TRUE(den->IsPlaying());
  EXPECT_EQ(den->SequencerObjects().size(), 1u);
  EXPECT_TRUE(t_->log().Contains("patch 999 has no bundle def")) << t_->log().Dump();
  EXPECT_EQ(den->GetCurrentSongUUID(), "U");
}

// Each case lists a sampler's key zones and the groups expected on them afterwards, together with
// the number of times the mixer was asked for. In "no mixer" the first and third zones each ask
// and get nothing, while the second already has a group and does not ask, which makes two.
TEST_F(PlaybackTest, MixersRouteTheSourceAndTheSamplersKeyZones) {
  ServeInstrumentMixer();
  auto* elsewhere = Engine::AudioMixer::Make("Elsewhere", {"Kept"});
  Engine::AudioMixerGroup* kept = elsewhere->groups[0].get();
  struct Case {
    const char* name;
    const char* mixer;
    std::vector<const char*> zones;  // "*" starts with the group Kept
    std::vector<const char*> routed;  // group names after, "-" none
    size_t asks;
  };
  const Case cases[] = {
      // One look-up finds the mixer; the zones after it take their groups from it by name, a
      // zone that has a group keeps it, a name the mixer lacks gets none.
      {"found", "Instruments", {"Piano", "*", "Strings", "Nope"}, {"Piano", "Kept", "Strings", "-"}, 1},
      // The first zone's group is missing, but the mixer found serves the next one.
      {"first group missing", "Instruments", {"Nope", "Drums"}, {"-", "Drums"}, 1},
      // No mixer: every zone without a group asks again.
      {"no mixer", "Gone", {"Piano", "*", "Strings"}, {"-", "Kept", "-"}, 2},
      {"no zones", "Instruments", {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mixerAsks_.clear();
    auto* instrument = Engine::GameObject::Create("Instrument");
    auto* voice = Engine::GameObject::Create("Voice");
    // The sampler sits on a child, so the set-up has to search below the instrument object and not
    // just on it.
    voice->transform()->SetParent(instrument->transform(), false);
    auto* sampler = voice->AddComponent<Engine::Sampler>();
    sampler->mixerName = c.mixer;
    for (const char* zone : c.zones) {
      Engine::SamplerKeyZone z;
      z.outputGroupName = zone[0] == '*' ? "Piano" : zone;
      // The zone names Piano but already holds Kept. If the set-up replaced existing groups, the
      // result would read Piano instead.
      if (zone[0] == '*') z.outputGroup = kept;
      sampler->keyZones.push_back(z);
    }
    // The set-up is a coroutine and the mixer comes a frame later, so the test runs frames until
    // the handle reports the end.
    const auto run = GCR::instance()->StartCoroutine(MusicSequencePlaybackController::SetupMixersOnSequencer(instrument, nullptr));
    ASSERT_TRUE(RunFramesUntil(*t_, [&] { return run.IsFinished(); }));
    std::vector<std::string> routed;
    for (const auto& z : sampler->keyZones) routed.push_back(z.outputGroup ? z.outputGroup->name() : "-");
    EXPECT_EQ(routed, std::vector<std::string>(c.routed.begin(), c.routed.end()));
    EXPECT_EQ(mixerAsks_.size(), c.asks);
  }

  // The source of a mixer reference goes to its group; a template's routing travels with the
  // instrument objects built from it.
  mixerAsks_.clear();
  auto* source = template_->AddComponent<Engine::AudioSource>();
  auto* reference = template_->AddComponent<CoreAudioMixerReference>();
  reference->audioMixerName = "Instruments";
  reference->outputAudioMixerGroupName = "Strings";
  reference->audioSource = source;
  auto* sampler = template_->AddComponent<Engine::Sampler>();
  sampler->mixerName = "Instruments";
  sampler->keyZones.push_back({"Drums", {}});
  auto* den = NewController("DenMusicSequencePlayer");
  den->SetSong(std::make_shared<Song>(1, 8, 120, "44"));
  ASSERT_TRUE(RunFramesUntil(*t_, [&] { return den->IsPlaying(); }));
  EXPECT_EQ(source->outputAudioMixerGroup.get(), Group("Strings"));
  ASSERT_EQ(den->SequencerObjects().size(), 1u);
  const auto* built = den->SequencerObjects()[0]->GetComponent<Engine::Sampler>();
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->keyZones.at(0).outputGroup.get(), Group("Drums"));
  // One ask is for the mixer reference and one for the sampler's zone, both made on the template.
  // The instrument built from it brings the groups along, so it adds no further ask.
  EXPECT_EQ(mixerAsks_, (std::vector<std::string>{"Audio/Mixers/Instruments", "Audio/Mixers/Instruments"}));
}

TEST_F(PlaybackTest, EndToEndModelAndSong) {
  UseBlocks(4, 2);
  BlockSaveData model;
  model.name = "cube";
  // A solid cube of 3 x 3 x 3 blocks standing on the ground. The 27 blocks go through the export
  // text and back before the mesh is built, so an error in either direction shows in the block
  // count, the faces or the bounds.
  for (int x = -1; x <= 1; ++x)
    for (int y = 0; y < 3; ++y)
      for (int z = -1; z <= 1; ++z) {
        model.positions.push_back({x, y, z});
        model.colors.push_back({0x00, 0x85, 0xD7, 0xFF});
      }
  const std::string text = model.ToCsv();
  const auto read = MasterBlockItemInfo::BlockData::Parse(text);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->blocks->size(), 27u);
  auto* stand = Engine::GameObject::Create("stand");
  const auto built = MasterBlockBuilder::Instantiate(*read, stand->transform(), 1, 0, nullptr);
  EXPECT_EQ(stand->transform()->childCount(), 1);
  EXPECT_EQ(built.mesh->vertexCount(), 45 * 4);  // five sides of nine faces; none below the ground
  EXPECT_EQ(built.localBounds.size(), (Engine::Vector3{3, 3, 3}));

  // Two tracks at 120 BPM: a grid beat is 0.125 s, so 4 s run 32 beats from beat -1.
  auto* den = NewController("DenMusicSequencePlayer");
  auto song = std::make_shared<Song>(2, 32, 120, "44");
  for (int beat : {0, 8, 16, 24}) song->GetTrack(0)->SetNote(std::make_shared<Note>(60, 1, beat, 2), beat, 0);
  for (int beat : {4, 12}) song->GetTrack(1)->SetNote(std::make_shared<Note>(64, 1, beat, 4), beat, 4);
  den->SetSong(song);
  // Stops at the first frame that plays. The clock starts at beat -1, so the noteOn listeners
  // added below are in place before the note on beat 0. The limit of 30 frames keeps a failed
  // start from looping forever.
  for (int i = 0; i < 30 && !den->IsPlaying(); ++i) t_->Frames(1);
  ASSERT_TRUE(den->IsPlaying());
  int noteOns = 0;
  for (Engine::GameObject* o : den->SequencerObjects())
    o->GetComponent<Engine::Sequencer>()->noteOn.Add([&noteOns](const Engine::SequencerNote&) { ++noteOns; });
  const double start = MusicSequencePlaybackController::Clock()->time();
  t_->Frames(240);  // 4 s at 60 frames a second
  const double played = MusicSequencePlaybackController::Clock()->time() - start;
  EXPECT_NEAR(played, 4.0, 1e-6);
  EXPECT_EQ(MusicSequencePlaybackController::Clock()->beats(), 31);
  // Four notes on track 0 and two on track 1. The last is on beat 24, well before beat 31, where
  // the clock stands after 4 s, so each has fired once.
  EXPECT_EQ(noteOns, 6);
}

}  // namespace
