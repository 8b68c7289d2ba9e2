// The reset's delete list and destruction: the keep rules, the materials' textures released on
// the way, and the counts Delete reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shared/CoreStatics.h"
#include "shared/Reset.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/ChatChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/LocalizationDef.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Shader.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"
#include "support/RoutineHost.h"
#include "support/TestRuntime.h"
#include "util/SharedUtils.h"

namespace {

using Engine::GameObject;
using Engine::Object;

// Clears the core's static state on entry and again on exit, so no test inherits or leaves any.
// Each test declares it before the TestRuntime: locals end in reverse order, so the runtime is
// gone before the second clearing.
struct ResetStaticsGuard {
  ResetStaticsGuard() { ResetCoreStatics(); }
  ~ResetStaticsGuard() { ResetCoreStatics(); }
};

// Each name is given twice in one call, so a listed object must come out once and a spared one not
// at all. The last two cases show that the name match is case-sensitive: "Charts" is spared,
// "chart lower case" is not, while "MyChartHolder" shows that it may sit mid-name.
TEST(CoreResetTest, DeleteListKeepsTheSparedAndDropsRepeats) {
  ResetStaticsGuard guard;
  TestRuntime t;
  struct Case {
    const char* name;
    bool listed;
  } cases[] = {
      {"plain", true},
      {"MyChartHolder", false},
      {"x (DO NOT DELETE)", false},
      {"KeyboardSkin 2", false},
      {"DebugConsoleWindow", false},
      {"Charts", false},
      {"chart lower case", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = GameObject::Create(c.name);
    const std::vector<Object*> list = CoreReset::GetDeleteList({go, go});
    EXPECT_EQ(list.size(), c.listed ? 1u : 0u);
  }
  GameObject* hidden = GameObject::Create("hidden");
  // Here the flag spares the object, since its name matches no keep rule. The null beside it must
  // be skipped, not listed.
  hidden->hideFlags = Engine::HideFlags::DontSave;
  EXPECT_TRUE(CoreReset::GetDeleteList({hidden, nullptr}).empty());
  GameObject* gone = GameObject::Create("gone");
  // No frame runs after this call, so the pointer can still be read while the object waits for its
  // destruction. An object already on its way out is not listed again.
  Object::Destroy(gone);
  EXPECT_TRUE(CoreReset::GetDeleteList({gone}).empty());
  auto* chart = GameObject::Create("chat")->AddComponent<ChatChartData>();
  EXPECT_TRUE(CoreReset::GetDeleteList({chart}).empty()) << "a chart object is spared whatever its name";

  // Many objects, each given three times in a scrambled order: listed once, at its first place.
  std::vector<Object*> objects;
  // All share one name, so repeats have to be recognised by object; matching by name would leave a
  // single entry.
  for (int i = 0; i < 500; ++i) objects.push_back(GameObject::Create("many"));
  std::vector<Object*> given;
  // 7 and 500 have no common factor, so each round visits every index once: round 0 goes 0, 7, 14
  // and so on, round 1 starts at 131. The 1500 entries must shrink to 500 in round 0's order,
  // which is what firsts holds.
  for (int round = 0; round < 3; ++round)
    for (size_t i = 0; i < objects.size(); ++i) given.push_back(objects[(i * 7 + static_cast<size_t>(round) * 131) % objects.size()]);
  std::vector<Object*> firsts;
  for (size_t i = 0; i < objects.size(); ++i) firsts.push_back(objects[(i * 7) % objects.size()]);
  EXPECT_EQ(CoreReset::GetDeleteList(given), firsts);
}

TEST(CoreResetTest, ParticleRendererMaterialsLoseTheirTexturesBeforeItIsListed) {
  ResetStaticsGuard guard;
  TestRuntime t;
  auto* first = Engine::Asset::Make<Engine::Texture2D>(4, 4);
  auto* second = Engine::Asset::Make<Engine::Texture2D>(4, 4);
  auto* a = Engine::Asset::Make<Engine::Material>(Engine::Shader::Find("Standard"));
  auto* b = Engine::Asset::Make<Engine::Material>(Engine::Shader::Find("Standard"));
  a->SetTexture("_MainTex", first);
  b->SetTexture("_MainTex", second);
  auto* renderer = GameObject::Create("sparks")->AddComponent<Engine::ParticleSystemRenderer>();
  renderer->SetSharedMaterials({a, b});

  // Building the list is enough to release the textures; Delete is not called here. The renderer
  // is listed, both materials lose their main texture, and both textures are marked for
  // destruction.
  const std::vector<Object*> list = CoreReset::GetDeleteList({renderer});
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], renderer);
  EXPECT_EQ(a->mainTexture(), nullptr);
  EXPECT_EQ(b->mainTexture(), nullptr);
  EXPECT_TRUE(first->IsDestroyPending());
  EXPECT_TRUE(second->IsDestroyPending());
  EXPECT_FALSE(a->IsDestroyPending()) << "the materials themselves stay";
}

TEST(CoreResetTest, DeleteDestroysOwnersAndCountsTheList) {
  ResetStaticsGuard guard;
  TestRuntime t;
  // Both results start at -1, so the zeros expected for an empty list prove that Delete writes
  // them even with nothing to do.
  float seconds = -1;
  int count = -1;
  CoreReset::Delete({}, seconds, count);
  EXPECT_EQ(seconds, 0.0f);
  EXPECT_EQ(count, 0);

  GameObject* owner = GameObject::Create("owner");
  Engine::Transform* transform = owner->transform();
  GameObject* keep = GameObject::Create("keep (DO NOT DELETE)");
  // The count is of list entries, not of scene objects destroyed: transform and owner belong to
  // one object yet count as 2, and keep is filtered out beforehand.
  CoreReset::Delete({transform, keep, owner}, seconds, count);
  EXPECT_EQ(count, 2);
  EXPECT_GE(seconds, 0.0f);
  EXPECT_TRUE(owner->IsDestroyPending()) << "a component takes its scene object with it";
  EXPECT_FALSE(keep->IsDestroyPending());
  EXPECT_TRUE(t.log().Contains("Destroying game object: owner"));
}

// Fills the index with one linkable accessory, runs a whole reset and expects the index to be
// empty.
TEST(ResetTest, TheGameResetEmptiesTheChatNameIndex) {
  ResetStaticsGuard guard;
  TestRuntime t;
  Engine::SceneManager::RegisterScene("Loading", [](Engine::Scene&) {});
  Engine::SceneManager::RegisterScene("Splash", [](Engine::Scene&) {});
  // This chart and the next must be the current instances before the set-up routine runs, as it
  // gets its data from them.
  auto* texts = GameObject::Create("Chart texts")->AddComponent<LocalizationChartData>();
  texts->SetInstance();
  auto* clothing = GameObject::Create("Chart clothing")->AddComponent<AvatarAccessoryChartData>();
  clothing->SetInstance();
  auto name = std::make_shared<LocalizationDef>();
  name->defID = "9100";
  name->localizedString = "Sofa";
  texts->CacheDef(name);
  auto sofa = std::make_shared<AvatarAccessoryDef>();
  sofa->defID = "100";
  // Links the accessory to the text cached above, whose defID is also 9100.
  sofa->localizedNameID = "9100";
  sofa->canLinkInChat = true;
  clothing->CacheDef(sofa);
  TestSupport::RoutineHost::Create()->StartCoroutine(SharedUtils::SetupAvailablePurchasables());
  t.Frames(3);
  // Stops here if the index was never filled, as the final zero would then prove nothing.
  ASSERT_EQ(SharedUtils::PurchasablesCount(), 1u);

  // Adding the component is all it takes to start the reset, which then needs frames to work
  // through its steps.
  GameObject::Create("Reset")->AddComponent<Reset>();
  t.Frames(200);
  EXPECT_EQ(CoreReset::instance(), nullptr);
  EXPECT_EQ(SharedUtils::PurchasablesCount(), 0u);
}

}  // namespace
