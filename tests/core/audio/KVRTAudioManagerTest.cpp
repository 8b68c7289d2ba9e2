// The game audio manager's mappings: loaded one after another in their order, after the core's
// start-up; a failed load leaves its mapping none and the next still loads; they go with the
// manager.
#include "core/audio/KVRTAudioManager.h"

#include "AudioCoreFixture.h"
#include "core/audio/AudioMappings.h"

namespace {

using audiotest::AudioCoreFixture;

TEST(KVRTAudioManagerMappingTest, FindAnswersTheEntryOfAKey) {
  DenMusicMapping mapping;
  mapping.keys = {"12", "40"};
  mapping.clipPaths = {"Audio/Den/A", "Audio/Den/B"};
  mapping.mixers = {"Master"};
  const AudioMappingEntry* e = mapping.Find("40");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->clipPath, "Audio/Den/B");
  EXPECT_EQ(e->mixer, "");
  EXPECT_EQ(mapping.Find("7"), nullptr);
}

class KVRTAudioManagerTest : public AudioCoreFixture {};

TEST_F(KVRTAudioManagerTest, MappingsLoadInOrderAndAFailedOneDoesNotStopTheRest) {
  assets_[KVRTAudioManager::kDenMusicMapping] = Engine::Asset::Make<DenMusicMapping>();
  // The avatar selection mapping is missing.
  assets_[KVRTAudioManager::kSuitAudioMapping] = Engine::Asset::Make<SuitAudioMapping>();
  assets_[KVRTAudioManager::kAvatarActionSoundMapping] = Engine::Asset::Make<AvatarActionSoundMapping>();
  assets_[KVRTAudioManager::kStatusEffectAudioMapping] = Engine::Asset::Make<StatusEffectAudioMapping>();
  KVRTAudioManager* m = StartCore();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->statusEffectAudioMapping.get(), nullptr) << "the core went on while the mappings load";
  t_.Frames(10);
  std::vector<std::string> mappings;
  for (const std::string& path : asked_)
    if (path.find("/Mapping/") != std::string::npos) mappings.push_back(path);
  EXPECT_EQ(mappings, (std::vector<std::string>{"/Audio/Mapping/DenMusicMapping/", "/Audio/Mapping/AvatarSelectSoundMapping/",
                                      "/Audio/Mapping/SuitAudioMapping/", "/Audio/Mapping/AvatarActionSoundMapping/",
                                      "/Audio/Mapping/StatusEffectAudioMapping/"}));
  EXPECT_NE(m->denMusicMapping.get(), nullptr);
  EXPECT_EQ(m->avatarSelectSoundMapping.get(), nullptr);
  EXPECT_NE(m->suitAudioMapping.get(), nullptr);
  EXPECT_NE(m->avatarActionSoundMapping.get(), nullptr);
  EXPECT_NE(m->statusEffectAudioMapping.get(), nullptr);

  // The mappings go with the manager (their bundles are closed; no one else frees them).
  Engine::Object::Destroy(m->gameObject());
  t_.Frames(1);
  EXPECT_TRUE(Engine::FindAssetsOfType<AudioMapping>().empty());
}

}  // namespace
