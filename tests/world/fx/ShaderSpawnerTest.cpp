// The model spawner on the sample chart databases (real SQLite files, downloaded by the splash
// from a content host on 127.0.0.1): the four walks over the accessory, den item, avatar and pet
// charts run side by side, each model after the last one's routine has ended, and only the avatar
// and pet models stay under the spawner.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "content/BundleSession.h"
#include "data/charts/ManifestChartData.h"
#include "data/defs/ManifestDef.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/SourceTree.h"
#include "world/fx/LookAtProps.h"

namespace {

using bundletest::BundleSession;
using Engine::GameObject;

const std::vector<std::string> kAccessories = {"Hat_Top", "Scarf_Red", "Boots_Snow", "Hat_Cap", "Mask_Fox",
                                               "Back_SeedLauncher", "Back_Saddlebags"};
const std::vector<std::string> kPets = {"Pet_Hatchable", "Pet_Plain",   "Pet_Rare",      "Pet_NoDate",    "Pet_Textured",
                                        "Pet_BadTexture", "Pet_MeadowPup", "Pet_RiverPup", "Pet_HillPup", "Pet_GalaxyEgg",
                                        "Pet_PrizePup",   "Pet_GrownDino", "Pet_BabyDino"};

class ShaderSpawnerTest : public BundleSession {
 protected:
  // The names of the "Spawn: " lines so far, in order.
  std::vector<std::string> Spawned() const {
    std::vector<std::string> names;
    for (const auto& line : t_->log().Lines()) {
      const size_t at = line.message.find("Spawn: ");
      if (at != std::string::npos) names.push_back(line.message.substr(at + 7));
    }
    return names;
  }
  // The spawned names that are in `of`, in order.
  std::vector<std::string> SpawnedOf(const std::vector<std::string>& of) const {
    std::vector<std::string> out;
    for (const std::string& name : Spawned())
      if (std::find(of.begin(), of.end(), name) != of.end()) out.push_back(name);
    return out;
  }
  static int ParentsUnder(GameObject* host) {
    int count = 0;
    for (int i = 0; i < host->transform()->childCount(); ++i)
      if (host->transform()->GetChild(i)->name() == "Parent") ++count;
    return count;
  }
  // The content host serves the sample bundle of every manifest row, and an empty bundle where
  // the sample has none (a failed download would reset the game).
  void ServeSampleBundles() {
    for (const auto& def : ManifestChartData::instance()->defList()) {
      if (!def || !def->DownloadURL().starts_with(server_->Url(""))) continue;
      const std::filesystem::path file = TestSupport::SampleBundlePath(def->defID + ".bundle");
      std::string bytes = bundletest::EncodeBundle({});
      if (std::filesystem::exists(file)) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        bytes = read.str();
      }
      server_->Route(PathOf(def->defID), FaultHttpServer::Reply::Ok(std::move(bytes)));
    }
  }
  GameObject* StartSpawner() {
    StartObjectCache();
    GameObject* host = GameObject::Create("ShaderSpawner");
    host->AddComponent<ShaderSpawner>()->MStart();  // the managed loop's start
    return host;
  }
};

TEST_F(ShaderSpawnerTest, WalksEveryChartSideBySideAndKeepsOnlyTheAnimalModels) {
  ServeSampleBundles();
  GameObject* host = StartSpawner();
  // 7 accessories, 21 den items, 20 avatars and 13 pets in the sample charts.
  // Half a second a frame, so the loads' waits pass quickly.
  ASSERT_TRUE(Frames([&] { return Spawned().size() == 61u; }, 0.5)) << Spawned().size();
  t_->Frames(30);
  const std::vector<std::string> spawned = Spawned();
  ASSERT_EQ(spawned.size(), 61u);
  // The four walks start together: each chart's first def before any chart's second.
  EXPECT_EQ(std::vector<std::string>(spawned.begin(), spawned.begin() + 4),
            (std::vector<std::string>{"Hat_Top", "Wall_Stripes", "Avatar_Wolf", "Pet_Hatchable"}));
  EXPECT_EQ(SpawnedOf(kAccessories), kAccessories);
  EXPECT_EQ(SpawnedOf(kPets), kPets);
  // The 20 avatar and 13 pet models stay; the accessory and den item holders are gone.
  EXPECT_EQ(ParentsUnder(host), 33);
}

TEST_F(ShaderSpawnerTest, AStalledModelHoldsOnlyItsOwnWalk) {
  ServeSampleBundles();
  for (const char* id : {"android_avataraccessories_hat_data", "android_avataraccessories_hat_model1_dataquality"})
    server_->Route(PathOf(id), FaultHttpServer::Reply{.body = std::string(4096, 'x'),
                                                      .fault = FaultHttpServer::Fault::Stall,
                                                      .faultAfter = 16});
  StartSpawner();
  ASSERT_TRUE(Frames([&] { return SpawnedOf(kPets).size() == kPets.size(); }));
  t_->Frames(30);
  EXPECT_EQ(SpawnedOf(kAccessories), (std::vector<std::string>{"Hat_Top"})) << "waits for the hat's model";
  EXPECT_EQ(SpawnedOf(kPets), kPets);
}

TEST_F(ShaderSpawnerTest, AGoneSpawnerEndsItsWalks) {
  GameObject* host = StartSpawner();
  ASSERT_TRUE(Frames([&] { return !Spawned().empty(); }));
  Engine::Object::Destroy(host);
  t_->Frames(1);
  const size_t before = Spawned().size();
  t_->Frames(60);
  EXPECT_EQ(Spawned().size(), before) << "no walk goes on without its spawner";
}

}  // namespace
