// Scene music: the cross-fade and swap, repeated requests, temporary music and the way back.
#include "core/audio/CoreSceneMusic.h"

#include "AudioCoreFixture.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"

namespace {

using audiotest::AudioCoreFixture;

class CoreSceneMusicTest : public AudioCoreFixture {
 protected:
  void SetUp() override {
    AudioCoreFixture::SetUp();
    ASSERT_NE(StartCore(), nullptr);
    // Clips of 30 s outlast each test; the longest runs about 720 frames of 5 ms, or 3.6 s, so no
    // music ends by itself.
    for (const char* clip : {"Audio/Music/Forest", "Audio/Music/Jingle", "Audio/Music/Event"}) AddClip(clip, 30);
    music_ = MakeSceneMusic("Audio/Music/Forest");
    Settle(10);
    // Sent after the scene music exists and has settled, so that it is there to receive the
    // message.
    CoreMessageManager::SendMessage(CoreEventID::OnLoadingFinish);
  }
  CoreSceneMusic* music_ = nullptr;
};

TEST_F(CoreSceneMusicTest, CrossFadeMeetsHalfwayThenSwapsAndSilencesTheOldEmitter) {
  ASSERT_TRUE(CoreSceneMusic::IsPlaying()) << t_.log().Dump();
  // Both emitters are held by raw pointer before the fade, because the two fields trade their
  // contents when it ends.
  CoreAudioSource* first = music_->_CoreAudioSource.get();
  CoreAudioSource* second = music_->_transitionSource.get();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(first->Loop());
  CoreAudioManager::TransitionMusic("Audio/Music/Jingle", "", "");
  EXPECT_TRUE(music_->Transitioning());
  t_.Frames(50);  // 0.25 s of 0.5 s
  // At half of the fade both volumes are 0.5. One 5 ms frame moves them by 0.005 / 0.5 = 0.01, so
  // the tolerance of 0.011 allows for being one frame off.
  EXPECT_NEAR(first->Volume(), 0.5f, 0.011f);
  EXPECT_NEAR(second->Volume(), 0.5f, 0.011f);
  // 101 frames make 0.505 s, just past the 0.5 s fade, so the swap has happened.
  t_.Frames(51);
  EXPECT_FALSE(music_->Transitioning());
  EXPECT_EQ(music_->_CoreAudioSource.get(), second);
  EXPECT_EQ(music_->_transitionSource.get(), first);
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_EQ(first->bundledAssetsAudioClipPath, "");
  EXPECT_EQ(CoreAudioManager::CurrentMusicPath(), "Audio/Music/Jingle");
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_EQ(second->Volume(), 1.0f);
}

TEST_F(CoreSceneMusicTest, TheMusicAlreadyPlayingIsIgnoredUnlessAllowed) {
  music_->TransitionTo("Audio/Music/Forest", "", "");
  EXPECT_FALSE(music_->Transitioning());
  CoreSceneMusic::SetCanPlayAlreadyPlaying(true);
  music_->TransitionTo("Audio/Music/Forest", "Master", "");
  EXPECT_TRUE(music_->Transitioning());
  // A mixer without a group keeps the transition emitter's routing.
  EXPECT_EQ(music_->_transitionSource->outputAudioMixerGroupName, "UserMusic");
}

TEST_F(CoreSceneMusicTest, TemporaryMusicReturnsToTheScenesOwnMusic) {
  CoreSceneMusic::PlayTemporaryMusic("Audio/Music/Jingle", "", "");
  // 120 frames are 0.6 s, longer than the 0.5 s fade, so each request starts after the one before
  // has finished its swap.
  t_.Frames(120);
  CoreSceneMusic::PlayTemporaryMusic("Audio/Music/Event", "", "");
  t_.Frames(120);
  EXPECT_EQ(CoreSceneMusic::CurrentClipPath(), "Audio/Music/Event");
  // Two temporary tracks were played in a row. The way back leads to Forest and not to Jingle, so
  // a second temporary request must not replace the remembered original.
  CoreSceneMusic::ResumeOriginalMusic();
  t_.Frames(120);
  EXPECT_EQ(CoreSceneMusic::CurrentClipPath(), "Audio/Music/Forest");
  // An override becomes the scene's own music.
  CoreSceneMusic::OverrideSceneMusic("Audio/Music/Event", "Master", "UserMusic");
  t_.Frames(120);
  CoreSceneMusic::PlayTemporaryMusic("Audio/Music/Jingle", "", "");
  t_.Frames(120);
  CoreSceneMusic::ResumeOriginalMusic();
  t_.Frames(120);
  EXPECT_EQ(CoreSceneMusic::CurrentClipPath(), "Audio/Music/Event");
}

TEST_F(CoreSceneMusicTest, StoppedMusicStaysSilentUntilRestarted) {
  CoreSceneMusic::Stop();
  EXPECT_FALSE(CoreSceneMusic::IsPlaying());
  // Another feature plays the current emitter: silenced at the next frame.
  music_->_CoreAudioSource->Play();
  Settle(10);
  EXPECT_FALSE(CoreSceneMusic::IsPlaying());
  CoreSceneMusic::Restart();
  Settle(10);
  EXPECT_TRUE(CoreSceneMusic::IsPlaying());
}

}  // namespace
