// A worn suit's sounds and music by level kind, and the den music switcher's mapped tracks.
#include "world/audio/SuitAudioPlayer.h"

#include <memory>
#include <string>
#include <vector>

#include "core/audio/AudioCoreFixture.h"
#include "core/audio/AudioMappings.h"
#include "core/audio/CoreSceneMusic.h"
#include "data/defs/DenDefs.h"
#include "dens/DenManager.h"
#include "data/defs/LevelDef.h"
#include "engine/GameObject.h"
#include "model/DenAudioItemInfo.h"
#include "world/RoomManager.h"
#include "minigames/studios/DenMusicSwitcher.h"

namespace {

// Checks which music and which one-shot sounds come out when a suit is put on or taken off and
// when a den track is chosen. Start builds the manager with one suit entry and one den entry, and
// the tests then call the static functions of SuitAudioPlayer and DenMusicSwitcher. Results are
// read from two places: plays_ lists the sounds as they are requested, and Music() gives the path
// of the track left after the fade. The level kind comes from the static
// RoomManager::currentLevelDef, so TearDown has to reset it along with the other statics.
class SuitAndDenMusicTest : public audiotest::AudioCoreFixture {
 protected:
  void SetUp() override {
    AudioCoreFixture::SetUp();
    AddClip("Audio/Music/Scene", 4);
    AddClip("Audio/Music/SuitLoop", 4);
    AddClip("Audio/Music/Pond", 4);
    AddClip("Audio/Fx/Start", 0.2f);
    AddClip("Audio/Fx/Loop", 0.2f);
    AddClip("Audio/Fx/Stop", 0.2f);
  }
  void TearDown() override {
    // The watcher captures this fixture, so leaving it in the static would let a later test call
    // into a destroyed object.
    CoreAudioManager::playWatcher = nullptr;
    // A level left here would turn the next test's world room into a mini-game or party and change
    // which flag applies.
    RoomManager::currentLevelDef = nullptr;
    DenMusicSwitcher::ResetStatics();
  }

  // The audio manager with a suit mapping of "802" (flags as given) and a den music mapping of
  // "70850", a suit player and the scene's music.
  KVRTAudioManager* Start(bool muteMusic, bool muteMinigameMusic) {
    KVRTAudioManager* audio = StartCore();
    Settle(20);  // the manager's own mapping loads, which find nothing here
    auto* suits = Engine::Asset::Make<SuitAudioMapping>();
    // The loop emitter points at a music clip with a path of its own, so Music() can tell a suit
    // loop that took over the music from the scene's track. The two flags close the entry and can
    // be rewritten later through the mapping.
    suits->suitAudioMaps = {{"suit", "802", Emitter("Start", "Audio/Fx/Start"), Emitter("Loop", "Audio/Music/SuitLoop"),
                             Emitter("Stop", "Audio/Fx/Stop"), muteMusic, muteMinigameMusic}};
    // Goes in after the settling above, when the manager's own loading is over, and before the
    // player starts.
    audio->suitAudioMapping = suits;
    auto* den = Engine::Asset::Make<DenMusicMapping>();
    den->denMusicMaps = {{"Pond", Emitter("Pond", "Audio/Music/Pond"), "70850"}};
    audio->denMusicMapping = den;
    player_ = Engine::GameObject::Create("SuitAudioPlayer")->AddComponent<SuitAudioPlayer>();
    player_->MStart();
    MakeSceneMusic("Audio/Music/Scene");
    // Entries have the form "PlaySound " plus the emitter's name, for example "PlaySound Start".
    // The expected lists rely on music changes adding no such entry, and on the settling that
    // follows adding none either.
    CoreAudioManager::playWatcher = [this](const std::string& call) { plays_.push_back(call); };
    Settle(120);
    return audio;
  }

  // Sets the level that the suit code sees as current. A null currentLevelDef, which tests assign
  // directly, stands for a world room.
  static void Level(const char* id, ELevelType type) {
    auto level = std::make_shared<LevelDef>();
    level->defID = id;
    level->levelType = type;
    RoomManager::currentLevelDef = level;
  }

  // Each call moves the scene on by 150 settling steps, so it is more than a getter: sounds played
  // during that time also land in plays_.
  std::string Music() {
    Settle(150);  // past the cross-fade
    return CoreSceneMusic::CurrentClipPath();
  }

  SuitAudioPlayer* player_ = nullptr;
  std::vector<std::string> plays_;
};

TEST_F(SuitAndDenMusicTest, BeforeTheMappingsLoadASuitIsSilent) {
  StartCore();
  // Start() is skipped on purpose: the player exists and has started, but no mapping with "802"
  // was put in, so the request has to be turned down and not crash.
  Engine::GameObject::Create("SuitAudioPlayer")->AddComponent<SuitAudioPlayer>()->MStart();
  EXPECT_FALSE(SuitAudioPlayer::StartSuitAudio("802"));
}

TEST_F(SuitAndDenMusicTest, ASuitWithoutFlagsPlaysItsOwnSoundsAndLeavesTheMusic) {
  Start(false, false);
  EXPECT_FALSE(SuitAudioPlayer::StartSuitAudio("803")) << "a set without an entry";
  EXPECT_TRUE(SuitAudioPlayer::StartSuitAudio("802"));
  // Nothing settles between the start and this check, so both sounds must be requested inside
  // StartSuitAudio itself. The list also shows that the refused "803" played nothing.
  EXPECT_EQ(plays_, (std::vector<std::string>{"PlaySound Start", "PlaySound Loop"}));
  SuitAudioPlayer::StopSuitAudio("802");
  EXPECT_EQ(plays_.back(), "PlaySound Stop");
  EXPECT_EQ(Music(), "Audio/Music/Scene");
  // A second start reuses the slots' copies.
  const int children = player_->transform()->childCount();
  SuitAudioPlayer::StartSuitAudio("802");
  EXPECT_EQ(player_->transform()->childCount(), children);
}

TEST_F(SuitAndDenMusicTest, AMutingSuitReplacesTheMusicWhereItsFlagSaysSo) {
  // One row holds the two flags, the level, the track expected while the suit is worn and the
  // sounds over the whole start and stop. With muteMusic alone in level "500" the scene's track
  // stays, yet the suit's loop and stop sounds are still left out.
  struct Case {
    const char* name;
    bool muteMusic, muteMinigameMusic;
    const char* level;  // none: a world room
    ELevelType type;
    const char* whileWorn;
    std::vector<std::string> plays;
  } cases[] = {
      {"world room, muteMusic", true, false, nullptr, ELevelType::WORLD, "Audio/Music/SuitLoop", {"PlaySound Start"}},
      {"mini-game, muteMusic only", true, false, "500", ELevelType::MINIGAME, "Audio/Music/Scene", {"PlaySound Start"}},
      {"mini-game, both flags", true, true, "500", ELevelType::MINIGAME, "Audio/Music/SuitLoop", {"PlaySound Start"}},
      {"party 29837 counts as a mini-game", true, false, "29837", ELevelType::PARTY, "Audio/Music/Scene", {"PlaySound Start"}},
      {"another party level does not", true, false, "29838", ELevelType::PARTY, "Audio/Music/SuitLoop", {"PlaySound Start"}},
  };
  KVRTAudioManager* audio = Start(false, false);
  // A reference into the live mapping: the rows change the flags in place, and the next
  // StartSuitAudio has to pick them up without a new player or mapping. The vector must not grow
  // while the reference is held.
  SuitAudioMapEntry& suit = audio->suitAudioMapping->suitAudioMaps[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    suit.muteMusic = c.muteMusic;
    suit.muteMinigameMusic = c.muteMinigameMusic;
    if (c.level) Level(c.level, c.type);
    else RoomManager::currentLevelDef = nullptr;
    plays_.clear();
    ASSERT_TRUE(SuitAudioPlayer::StartSuitAudio("802"));
    // Has to be read before the stop, since stopping brings the scene's track back.
    EXPECT_EQ(Music(), c.whileWorn);
    SuitAudioPlayer::StopSuitAudio("802");
    EXPECT_EQ(Music(), "Audio/Music/Scene") << "the scene's own music is back";
    EXPECT_EQ(plays_, c.plays) << "no loop or stop sound where a flag is set";
  }
}

TEST_F(SuitAndDenMusicTest, DenMusicLogsItsNameAndPlaysAMappedTrackOnly) {
  Start(false, false);
  auto pond = std::make_shared<DenAudioDef>();
  pond->defID = "70850";
  auto record = std::make_shared<DenAudioItemInfo>(pond);
  record->CustomName = "Pond Song";
  // The track is found by the def's ID: "70850" equals the one in the den mapping, while
  // CustomName only feeds the log line.
  DenMusicSwitcher::SetDenMusic(record);
  EXPECT_TRUE(t_.log().Contains("Requested Den Music: Pond Song"));
  EXPECT_EQ(Music(), "Audio/Music/Pond");

  auto silent = std::make_shared<DenAudioDef>();
  silent->defID = "70852";
  auto quiet = std::make_shared<DenAudioItemInfo>(silent);
  quiet->CustomName = "Quiet";
  DenMusicSwitcher::SetDenMusic(quiet);
  EXPECT_EQ(Music(), "Audio/Music/Pond") << "an unmapped track leaves the music";
  EXPECT_EQ(DenMusicSwitcher::ResolveMapping("70852"), nullptr);
  // Still null after a mapped and an unmapped request, so neither of them went through a custom
  // player.
  EXPECT_EQ(DenMusicSwitcher::LastCustomPlayer(), nullptr);

  // A preview plays as temporary music and the den's own track comes back.
  DenMusicSwitcher::PreviewDenMusic("70850");
  // Puts the scene's track underneath while the first preview is still on. Without this the den's
  // own track and the preview would both be Pond, and the resume below could not be told from
  // doing nothing.
  CoreSceneMusic::OverrideSceneMusic("Audio/Music/Scene", "Master", "UserMusic");
  EXPECT_EQ(Music(), "Audio/Music/Scene");
  DenMusicSwitcher::PreviewDenMusic("70850");
  EXPECT_EQ(Music(), "Audio/Music/Pond");
  DenMusicSwitcher::ResumeOriginalMusic();
  EXPECT_EQ(Music(), "Audio/Music/Scene");
}

TEST_F(SuitAndDenMusicTest, AMutingSuitInADenPausesTheDensTrackAndGivesItBackOnStopping) {
  KVRTAudioManager* audio = Start(true, false);
  auto* den = Engine::GameObject::Create("DenManager")->AddComponent<DenManager>();
  den->InitInternal();
  // Stops the test here if the den is not recognised, because the checks below would otherwise run
  // through the ordinary room's path.
  ASSERT_TRUE(SuitAudioPlayer::isDen());
  auto pond = std::make_shared<DenAudioDef>();
  pond->defID = "70850";
  auto record = std::make_shared<DenAudioItemInfo>(pond);
  record->CustomName = "Pond Song";
  // The den's track must be playing before the suit starts, so that there is something other than
  // the scene's music to give back.
  DenMusicSwitcher::SetDenMusic(record);
  ASSERT_EQ(Music(), "Audio/Music/Pond");

  plays_.clear();
  ASSERT_TRUE(SuitAudioPlayer::StartSuitAudio("802"));
  EXPECT_EQ(Music(), "Audio/Music/SuitLoop") << "the loop plays as temporary music";
  SuitAudioPlayer::StopSuitAudio("802");
  EXPECT_EQ(Music(), "Audio/Music/Pond") << "the den's own track is back";
  EXPECT_EQ(plays_, std::vector<std::string>{"PlaySound Start"});

  // Without the flag the den's track stays and the suit plays its own loop.
  audio->suitAudioMapping->suitAudioMaps[0].muteMusic = false;
  plays_.clear();
  SuitAudioPlayer::StartSuitAudio("802");
  EXPECT_EQ(Music(), "Audio/Music/Pond");
  EXPECT_EQ(plays_, (std::vector<std::string>{"PlaySound Start", "PlaySound Loop"}));
}

}  // namespace
