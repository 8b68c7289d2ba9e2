// The cotton candy over an avatar, built from the emote's piece lists out of real bundle files
// in the cache: the cone and cotton pieces at the packed indices, the cotton tinted with the
// layer colours, a colour index the table lacks leaving its channel as it was, and data that is
// no number building the first pieces with a logged warning.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/BundleSession.h"
#include "core/routines/GCR.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "minigames/toymachines/CottonCandy_GM.h"
#include "support/SourceTree.h"
#include "util/SharedUtils.h"

namespace MiniGames::CottonCandy {
namespace {

using bundletest::BundleSession;

class CottonCandyEmoteTest : public BundleSession {
 protected:
  void SetUp() override {
    BundleSession::SetUp();
    if (HasFatalFailure()) return;
    for (const char* id : {"android_emotes_cottoncandy_coneplain", "android_emotes_cottoncandy_conestripe",
                           "android_emotes_cottoncandy_cotton"}) {
      std::ifstream in(TestSupport::SampleBundlePath(std::string(id) + ".bundle"), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      ASSERT_FALSE(bytes.str().empty()) << id;
      bundletest::WriteBytes(*Def(id)->BundleCacheFilePath(), bytes.str());
    }
  }
  // The names of the pieces built under a new parent, and the cotton's material (or none).
  std::vector<std::string> Build(const std::string& data, Engine::Material** cotton) {
    Engine::GameObject* parent = Engine::GameObject::Create("Emote");
    const auto done = GCR::instance()->StartCoroutine(CottonCandy_GM::BuildCottonCandyEmote("37896", data, parent));
    EXPECT_TRUE(Frames([&] { return done.IsFinished(); }));
    std::vector<std::string> names;
    *cotton = nullptr;
    for (int i = 0; i < parent->transform()->childCount(); ++i) {
      Engine::GameObject* piece = parent->transform()->GetChild(i)->gameObject();
      names.push_back(piece->name());
      if (auto* r = piece->GetComponentInChildren<Engine::Renderer>(true)) *cotton = r->material();
    }
    return names;
  }
};

Engine::Color Rgb(float r, float g, float b) { return {r / 255, g / 255, b / 255, 1}; }

TEST_F(CottonCandyEmoteTest, PiecesAtThePackedIndicesAndTheCottonInItsLayerColours) {
  struct Case {
    const char* name;
    const char* data;
    const char* cone;
    Engine::Color red, green, blue;
  } cases[] = {
      {"striped cone, one purple layer", "34087297", "CottonCandy_ConeStripe", Rgb(132, 61, 206),
       Rgb(132, 61, 206), Rgb(132, 61, 206)},
      {"colour 9 and 8 have no entry: channels stay", "135041408", "CottonCandy_ConePlain",
       Engine::Color::white(), Rgb(73, 194, 244), Engine::Color::white()},
      {"no number: the first pieces", "abc", "CottonCandy_ConePlain", Rgb(251, 251, 251), Rgb(251, 251, 251),
       Rgb(251, 251, 251)},
  };
  // The sample charts' lists: two cones, the cotton for each of the seven sugar styles.
  const auto lists = SharedUtils::GetPersistentEmoteBundleIDsWithEmoteDefID("37896");
  ASSERT_EQ(lists.size(), 5u);
  EXPECT_EQ(lists[0][1], "37902");
  EXPECT_EQ(lists[1][6], "37903");
  EXPECT_TRUE(lists[2].empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Material* cotton = nullptr;
    const std::vector<std::string> pieces = Build(c.data, &cotton);
    EXPECT_EQ(pieces, (std::vector<std::string>{c.cone, "CottonCandy_Cotton"}));
    ASSERT_NE(cotton, nullptr);
    EXPECT_EQ(cotton->GetColor("_RedColor"), c.red);
    EXPECT_EQ(cotton->GetColor("_GreenColor"), c.green);
    EXPECT_EQ(cotton->GetColor("_BlueColor"), c.blue);
  }
  EXPECT_EQ(Logged("Cotton candy emote data 'abc' is no number"), 1u);
}

}  // namespace
}  // namespace MiniGames::CottonCandy
