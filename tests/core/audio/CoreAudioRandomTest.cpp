// Random clip sets: repeat avoidance over the plays of an emitter, and audio events.
#include "core/audio/CoreAudioRandom.h"

#include "AudioCoreFixture.h"
#include "core/audio/CoreAudioEvent.h"

namespace {

using audiotest::AudioCoreFixture;

class CoreAudioRandomTest : public AudioCoreFixture {
 protected:
  void SetUp() override {
    AudioCoreFixture::SetUp();
    ASSERT_NE(StartCore(), nullptr);
  }
  // An emitter with a random set of `count` clips "Audio/Step/0".. (each 1 ms long).
  CoreAudioSource* RandomEmitter(int count, int avoidLast) {
    CoreAudioSource* e = Emitter("Steps", "");
    e->minTimeBetweenPlays = 0;
    e->_simultaneousSoundsLimit = 4;
    std::vector<std::shared_ptr<CoreAudioClip>> clips;
    for (int i = 0; i < count; ++i) {
      auto clip = std::make_shared<CoreAudioClip>();
      clip->bundledAssetsAudioClipPath = "Audio/Step/" + std::to_string(i);
      AddClip(clip->bundledAssetsAudioClipPath, 0.001f);
      clips.push_back(clip);
    }
    clips.push_back(nullptr);  // an empty entry is dropped
    random_ = e->gameObject()->AddComponent<CoreAudioRandom>();
    random_->avoidLast = avoidLast;
    random_->Reset(std::move(clips));
    return e;
  }
  // The clip path chosen after each of `plays` plays.
  std::vector<std::string> Choices(CoreAudioSource* e, int plays) {
    std::vector<std::string> chosen;
    for (int i = 0; i < plays; ++i) {
      e->Play();
      Settle(3);
      chosen.push_back(e->bundledAssetsAudioClipPath);
    }
    return chosen;
  }
  CoreAudioRandom* random_ = nullptr;
};

TEST_F(CoreAudioRandomTest, ChoicesAvoidTheRecentOnes) {
  struct Case {
    int count, avoidLast, clamped;
    size_t window;  // each choice differs from this many before it
  };
  for (const Case& c : {Case{3, 1, 1, 1}, Case{3, 5, 2, 2}, Case{1, 1, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.count) + " avoid " + std::to_string(c.avoidLast));
    CoreAudioSource* e = RandomEmitter(c.count, c.avoidLast);
    Settle();
    EXPECT_EQ(random_->_clampedAvoidLast, c.clamped);
    EXPECT_EQ(random_->_sounds->size(), static_cast<size_t>(c.count));
    const std::vector<std::string> chosen = Choices(e, 30);
    for (size_t i = 0; i < chosen.size(); ++i)
      for (size_t back = 1; back <= c.window && back <= i; ++back) EXPECT_NE(chosen[i], chosen[i - back]) << i;
    if (c.count == 1) {
      EXPECT_EQ(chosen.back(), "Audio/Step/0");
    }
    Engine::Object::DestroyImmediate(e->gameObject());
  }
}

// A footstep surface change swaps a set of two clips for a set of one: the choices to avoid go
// with the old set, or the one clip left could never be drawn.
TEST_F(CoreAudioRandomTest, ANewSmallerSetForgetsTheChoicesOfTheOldOne) {
  CoreAudioSource* e = RandomEmitter(2, 1);
  Settle();
  Choices(e, 4);
  auto wood = std::make_shared<CoreAudioClip>();
  wood->bundledAssetsAudioClipPath = "Audio/Step/Wood";
  AddClip(wood->bundledAssetsAudioClipPath, 0.001f);
  random_->Reset({wood});
  EXPECT_EQ(random_->_clampedAvoidLast, 0);
  EXPECT_EQ(Choices(e, 2), (std::vector<std::string>{"Audio/Step/Wood", "Audio/Step/Wood"}));
}

TEST_F(CoreAudioRandomTest, AnEventPlaysOnTheDefaultSourceAndSwitchesSnapshots) {
  AddClip("Audio/Ui/Ding", 1);
  CoreAudioEvent event;
  event.soundsToPlay = {std::make_shared<PlaySoundAction>(PlaySoundAction{"Audio/Ui/Ding", "Master", ""}), nullptr};
  auto snapshot = std::make_shared<MixerSnapshotAction>();
  snapshot->snapshot = master_->FindSnapshot("Quiet");
  snapshot->snapshotName = "Quiet";
  snapshot->transitionTime = 2;
  event.mixerSnapshots = {snapshot};
  CoreAudioManager::ExecuteEvent(nullptr, &event);
  Settle();
  CoreAudioSource* shared = CoreAudioManager::DefaultAudioSource();
  ASSERT_TRUE(shared->IsPlaying());
  // No group named: the default source's own group.
  EXPECT_EQ(shared->Sources()[0]->GetAudioSource()->outputAudioMixerGroup.get(), ui_->groups[1].get());
  EXPECT_EQ(master_->activeSnapshot(), master_->FindSnapshot("Quiet"));
  EXPECT_EQ(master_->lastTransitionTime(), 2.0f);
}

}  // namespace
