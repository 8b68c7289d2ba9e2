// A mini-game's audio object on a live audio core: the level music by index, the jingles over or
// instead of the music, and nothing without a live object or a clip.
#include "minigames/framework/MiniGameAudio.h"

#include <memory>
#include <string>

#include "core/audio/AudioCoreFixture.h"
#include "core/audio/CoreAudioEvent.h"
#include "core/audio/CoreSceneMusic.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"

namespace {

// Plays level music and jingles through static calls on MiniGameAudioBase and checks what the
// audio core is playing after Settle has let the change take effect. SetUp starts the core,
// registers the clips and brings up the scene's own music, which must exist before a mini-game's
// audio object can replace or stop it. MakeAudio then builds that object with a chosen number of
// level clips.
class MiniGameAudioTest : public audiotest::AudioCoreFixture {
 protected:
  void SetUp() override {
    AudioCoreFixture::SetUp();
    ASSERT_NE(StartCore(), nullptr);
    for (const char* clip : {"Audio/Music/Scene", "Audio/Music/L0", "Audio/Music/L1", "Audio/Music/L2",
                             "Audio/Music/L3", "Audio/Jingles/Win", "Audio/Jingles/Lose"})
      AddClip(clip, 30);
    MakeSceneMusic("Audio/Music/Scene");
    Settle(10);
    CoreMessageManager::SendMessage(CoreEventID::OnLoadingFinish);
  }
  static std::shared_ptr<CoreAudioClip> Clip(const std::string& path) {
    auto clip = std::make_shared<CoreAudioClip>();
    clip->bundledAssetsAudioClipPath = path;
    return clip;
  }
  MiniGameAudioBase* MakeAudio(int levels) {
    Engine::GameObject* go = Engine::GameObject::Create("GameAudio");
    // The object stays inactive while its clips and emitters are filled in, so the component comes
    // alive with complete fields.
    go->SetActive(false);
    auto* audio = go->AddComponent<MiniGameAudioBase>();
    for (int i = 0; i < levels; ++i) audio->_perLevelMusic.push_back(Clip("Audio/Music/L" + std::to_string(i)));
    audio->_resultsSucceed = Emitter("Win", "Audio/Jingles/Win");
    audio->_resultsFail = Emitter("Lose", "Audio/Jingles/Lose");
    go->SetActive(true);
    return audio;
  }
};

TEST_F(MiniGameAudioTest, LevelMusicWrapsItsIndexOverTheClips) {
  struct Case {
    int clips;
    int index;
    const char* playing;
  };
  // The index wraps by remainder: 9 over 4 clips gives 1, 7 over 3 gives 1, and 2 over 4 stays 2.
  // With no clips there is nothing to divide by and the scene's music keeps playing.
  const Case cases[] = {{4, 9, "Audio/Music/L1"}, {3, 7, "Audio/Music/L1"}, {4, 2, "Audio/Music/L2"},
                        {0, 1, "Audio/Music/Scene"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.clips) + " " + std::to_string(c.index));
    // Each case starts from the scene's music again; otherwise the case without clips would find
    // the previous level's track.
    CoreSceneMusic::ResumeOriginalMusic();
    Settle(120);
    MiniGameAudioBase* audio = MakeAudio(c.clips);
    EXPECT_EQ(MiniGameAudioBase::baseInstance(), audio);
    MiniGameAudioBase::PlayMusic(c.index);
    Settle(120);
    EXPECT_EQ(CoreSceneMusic::CurrentClipPath(), c.playing);
    // Immediate destruction removes the instance before the next case makes its own, so no
    // duplicate is reported.
    Engine::Object::DestroyImmediate(audio->gameObject());
  }
  EXPECT_EQ(t_.log().Count("Multiple Instances of MiniGameAudioBase!"), 0u) << "a destroyed one counts as absent";
  MiniGameAudioBase::PlayMusic(1);  // none live: nothing
  MakeAudio(1);
  // The first object is still alive here, which is what logs the single error.
  MakeAudio(1);
  EXPECT_EQ(t_.log().Count("Multiple Instances of MiniGameAudioBase!"), 1u);
}

TEST_F(MiniGameAudioTest, TheWinJingleStopsTheMusicTheLossJingleDoesNot) {
  MiniGameAudioBase* audio = MakeAudio(1);
  ASSERT_TRUE(CoreSceneMusic::IsPlaying());
  // The losing jingle goes first because the winning one stops the music, and the check that the
  // music plays on would then fail.
  MiniGameAudioBase::PlayResultsFail();
  Settle();
  EXPECT_TRUE(audio->_resultsFail->IsPlaying());
  EXPECT_TRUE(CoreSceneMusic::IsPlaying());
  MiniGameAudioBase::PlayResultsSucceed();
  Settle();
  EXPECT_TRUE(audio->_resultsSucceed->IsPlaying());
  EXPECT_FALSE(CoreSceneMusic::IsPlaying());
}

}  // namespace
