// The start–loop–end sequence by the local avatar's distance, and the trigger volume.
#include "core/audio/CoreAudioSequence.h"

#include "AudioCoreFixture.h"
#include "actors/Avatar_Local.h"
#include "core/audio/CoreAudioTrigger.h"

namespace {

using audiotest::AudioCoreFixture;

class CoreAudioSequenceTest : public AudioCoreFixture {
 protected:
  // The start and end clips last 0.1 s and the loop 10 s, so a wait of 40 frames outlasts a short
  // clip while the loop is still far from its end.
  void SetUp() override {
    AudioCoreFixture::SetUp();
    ASSERT_NE(StartCore(), nullptr);
    AddClip("Audio/Fx/Start", 0.1f);
    AddClip("Audio/Fx/Loop", 10);
    AddClip("Audio/Fx/End", 0.1f);
  }
};

TEST_F(CoreAudioSequenceTest, EnteringRangeStartsThenLoopsAndLeavingItEnds) {
  Engine::GameObject* go = Engine::GameObject::Create("Waterfall");
  // Kept inactive until all three emitters are assigned, so the component has them when it wakes.
  go->SetActive(false);
  auto* sequence = go->AddComponent<CoreAudioSequence>();
  sequence->_start = Emitter("Start", "Audio/Fx/Start");
  sequence->_loop = Emitter("Loop", "Audio/Fx/Loop");
  sequence->_end = Emitter("End", "Audio/Fx/End");
  go->SetActive(true);
  using S = CoreAudioSequence::EState;
  t_.Frames(3);
  EXPECT_EQ(sequence->_currentState, S::None) << "no avatar: nothing changes";

  Engine::GameObject* avatar = Engine::GameObject::Create("Avatar");
  avatar->AddComponent<Avatar_Local>();
  // The two positions bracket the limit: 50.01 leaves the state at None and exactly 50 starts the
  // sequence, so the range includes its end.
  avatar->transform()->SetPosition({50.01f, 0, 0});
  t_.Frames(2);
  EXPECT_EQ(sequence->_currentState, S::None) << "50.01 is out of range 50";
  avatar->transform()->SetPosition({50, 0, 0});
  t_.Frames(1);
  EXPECT_EQ(sequence->_currentState, S::Start);
  t_.Frames(40);  // the start clip's 0.1 s
  EXPECT_EQ(sequence->_currentState, S::Loop);
  Settle();
  EXPECT_TRUE(sequence->_loop->IsPlaying());

  avatar->transform()->SetPosition({80, 0, 0});
  // One frame is enough for the change from Loop to End, and the loop is already silent when End
  // is first seen.
  t_.Frames(1);
  EXPECT_EQ(sequence->_currentState, S::End);
  EXPECT_FALSE(sequence->_loop->IsPlaying());
  t_.Frames(40);
  EXPECT_EQ(sequence->_currentState, S::None);
}

TEST_F(CoreAudioSequenceTest, ATriggerStopsOneSoundAndPlaysAnother) {
  CoreAudioSource* loop = Emitter("Loop", "Audio/Fx/Loop");
  CoreAudioSource* start = Emitter("Start", "Audio/Fx/Start");
  Settle();
  loop->Play();
  Settle();
  // Without this check the later expectation of silence would also pass for a loop that had not
  // started.
  ASSERT_TRUE(loop->IsPlaying());
  auto* trigger = Engine::GameObject::Create("Door")->AddComponent<CoreAudioTrigger>();
  trigger->sourceToStop = loop;
  trigger->audioSource = start;
  // Called directly with no collider, so the swap of sounds is tested apart from any physics.
  trigger->OnTriggerEnter(nullptr);
  Settle();
  EXPECT_FALSE(loop->IsPlaying());
  EXPECT_TRUE(start->IsPlaying());
}

}  // namespace
