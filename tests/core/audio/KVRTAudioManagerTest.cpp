// The game audio manager's mappings: loaded one after another in their order, after the core's
// start-up; a failed load leaves its mapping none and the next still loads; they go with the
// manager.
#include "core/audio/KVRTAudioManager.h"

#include "AudioCoreFixture.h"
#include "core/audio/AudioMappings.h"
#include "engine/GameObject.h"
#include "support/TestRuntime.h"

namespace {

using audiotest::AudioCoreFixture;

// Emitters on objects of their own, named after their sound.
class AudioMappingLookupTest : public ::testing::Test {
 protected:
  CoreAudioSource* Sound(const std::string& name) {
    return Engine::GameObject::Create(name)->AddComponent<CoreAudioSource>();
  }
  TestRuntime t_;
};

// The lookup walks all entries with the animal's id until it finds a sound, while GetMappings
// keeps one entry per animal. The two therefore answer differently when an id is listed twice.
TEST_F(AudioMappingLookupTest, ActionSoundsScanEveryEntryOfTheAnimal) {
  AvatarActionSoundMapping mapping;
  CoreAudioSource* howl = Sound("Howl");
  CoreAudioSource* dig = Sound("Dig");
  CoreAudioSource* other = Sound("OtherHowl");
  // Animal 101 has two entries with another animal between them. Action 5 is found in the first
  // entry, so the later sound for it is ignored; action 6 is empty there and found in the second.
  mapping.avatatActionSounds = {{"101", {{"5", howl}, {"6", nullptr}}}, {"102", {{"5", other}}}, {"101", {{"6", dig}, {"5", other}}}};
  EXPECT_EQ(mapping.GetAudioSource("101", "5"), howl);
  EXPECT_EQ(mapping.GetAudioSource("101", "6"), dig) << "an empty sound in the first entry goes on to the second";
  EXPECT_EQ(mapping.GetAudioSource("102", "6"), nullptr);
  EXPECT_EQ(mapping.GetAudioSource("103", "5"), nullptr);
  const auto table = mapping.GetMappings();
  ASSERT_EQ(table.size(), 2u);
  ASSERT_EQ(table.at("101").size(), 2u) << "the first entry of an animal wins";
  // Both entries of 101 hold two actions, so the size alone would not tell them apart. Howl in
  // first place does: the second entry starts with Dig.
  EXPECT_EQ(table.at("101")[0].actionSound.get(), howl);
}

// A packed name has the form id(name). A request matches by the whole text, by the id or by the
// name, and entries without a sound are passed over.
TEST_F(AudioMappingLookupTest, SelectionSoundsMatchPackedNames) {
  AvatarSelectSoundMapping mapping;
  CoreAudioSource* wolf = Sound("Wolf");
  CoreAudioSource* fox = Sound("Fox");
  mapping.avatarSelectSounds = {{"101(Wolf)", nullptr}, {"101(Wolf)", wolf}, {"Fox", fox}};
  struct Case {
    const char* name;
    CoreAudioSource* expected;
  };
  // "101" and "Wolf" each match one half of "101(Wolf)". It also works the other way round: the
  // request "102(Fox)" finds the entry "Fox". Case counts, so "wolf" finds nothing.
  for (const Case& c : {Case{"101(Wolf)", wolf}, Case{"101", wolf}, Case{"Wolf", wolf}, Case{"102(Fox)", fox},
                        Case{"wolf", nullptr}, Case{"Bear", nullptr}})
    EXPECT_EQ(mapping.GetAudioSource(c.name), c.expected) << c.name;
  const auto table = mapping.GetMappings();
  EXPECT_EQ(table.size(), 2u);
  EXPECT_EQ(table.at("101(Wolf)"), nullptr) << "the first entry of a name wins, empty or not";
}

TEST_F(AudioMappingLookupTest, DenMusicStatusEffectsAndSuitsFindTheirFirstEntry) {
  DenMusicMapping den;
  CoreAudioSource* pond = Sound("Pond");
  CoreAudioSource* later = Sound("Later");
  // Three entries share one id. GetMusic skips the empty first one and stops at Pond, while
  // GetMappings keeps the first entry although it has no sound.
  den.denMusicMaps = {{"empty", nullptr, "70850"}, {"Pond", pond, "70850"}, {"again", later, "70850"}};
  EXPECT_EQ(den.GetMusic("70850"), pond);
  EXPECT_EQ(den.GetMusic("70851"), nullptr);
  EXPECT_EQ(den.GetMappings().at("70850"), nullptr);

  StatusEffectAudioMapping status;
  CoreAudioSource* base = Sound("Base");
  CoreAudioSource* sneeze = Sound("Sneeze");
  status.baseStatusEffectsAudioSource = base;
  status.statusEffectsAudioMaps = {{"sneeze", "300", sneeze}, {"silent", "301", nullptr}};
  EXPECT_EQ(status.GetStatusEffectAudio("300"), sneeze);
  EXPECT_EQ(status.GetStatusEffectAudio("301"), base) << "an entry without a sound plays the default";
  // An id that is not listed gets the default as well, so with a base source set, callers here do
  // not get null.
  EXPECT_EQ(status.GetStatusEffectAudio("999"), base);

  SuitAudioMapping suits;
  // Both entries carry the id 802 and differ in name and muteMusic, so the checks below can tell
  // which one came back.
  suits.suitAudioMaps = {{"first", "802", nullptr, pond, nullptr, true, false}, {"second", "802", nullptr, later, nullptr, false, false}};
  const SuitAudioMapEntry* suit = suits.GetSuitAudio("802");
  ASSERT_NE(suit, nullptr);
  EXPECT_EQ(suit->name, "first");
  EXPECT_TRUE(suit->muteMusic);
  // Ids are compared whole: 8020 begins with 802 but does not match it.
  EXPECT_EQ(suits.GetSuitAudio("8020"), nullptr);
}

class KVRTAudioManagerTest : public AudioCoreFixture {};

TEST_F(KVRTAudioManagerTest, MappingsLoadInOrderAndAFailedOneDoesNotStopTheRest) {
  // The assets must be in place before the core starts, since the start sets off the loading.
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
  // asked_ also records the other assets the core requests, so the list is filtered by folder; the
  // order of the requests stays as it was.
  for (const std::string& path : asked_)
    if (path.find("/Mapping/") != std::string::npos) mappings.push_back(path);
  // The missing selection mapping is still in the list: it was asked for in its turn, failed, and
  // the next request followed.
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
  // Searching by the base class covers the mappings of each type at once.
  EXPECT_TRUE(Engine::FindAssetsOfType<AudioMapping>().empty());
}

}  // namespace
