// The offline fake server's prize pals ("fakeServerPrizePal"): the player's "aiu" of a held prize
// pal is answered with the setting's accessory and its gift, a pet def in the setting gives one
// prize pal at log-in, and a malformed or unset setting, a pet that is no prize pal or an unknown
// accessory is logged (where it is a fault) and answers nothing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/LoadingManager.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "engine/GameObject.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/FakeServerManager.h"
#include "net/replies/XtRouter.h"
#include "support/client/NetHarness.h"

namespace {

using Fields = std::vector<std::string>;
using Replies = std::vector<Fields>;

// A fake server with the setting (none: unset), the player "kid" holding prize pal 5 (def 213)
// and plain pet 6 (def 600), and the accessory 701.
class PrizePalServer {
 public:
  explicit PrizePalServer(std::optional<std::string> setting) : net_(false, 0.25, Server::Live, Options(setting)) {
    LoadingManager::SetQueueMessages(false);
    net_.network().SetServerMode(ServerMode::FakeServer);
    auto* pets = Engine::GameObject::Create("pets")->AddComponent<PetChartData>();
    pets->SetInstance();
    auto pal = std::make_shared<AvatarDef>();
    pal->defID = "213";
    pal->LoadLogic(R"({"isPrizePet":true})");
    pets->CacheDef(pal);
    auto plain = std::make_shared<AvatarDef>();
    plain->defID = "600";
    pets->CacheDef(plain);
    auto* accessories = Engine::GameObject::Create("accessories")->AddComponent<AvatarAccessoryChartData>();
    accessories->SetInstance();
    auto hat = std::make_shared<AvatarAccessoryDef>();
    hat->defID = "701";
    hat->colorDefIDs = {{"11", "12", "13", "14"}};
    accessories->CacheDef(hat);
    auto me = UserInfo::Create("kid", UserNameStatus::Moderated, 42);
    UserInfo::Me::SetUser(me);
    for (const auto& [invId, defId] : {std::pair{5, "213"}, std::pair{6, "600"}}) {
      auto pet = std::make_shared<PetInfo>(invId);
      pet->setDefID(defId);
      me->AddPet(pet);
    }
    Xt::XtRouter::FindRoute("aiu");  // the table is built first, then this route replaces its own
    Xt::XtRouter::AddRoute("aiu", "Test", [this](const Xt::XtRouter::FieldsPtr& f) { replies_.push_back(*f); },
                           &Xt::ShouldQueue::Never);
  }
  ~PrizePalServer() {
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
  }
  Replies Use(const std::string& invId) {
    net_.fakeServer().MakeRequest("aiu", {invId}, true, false, false);
    net_.t().Frames(1);
    net_.fakeServer().MUpdate();
    return std::exchange(replies_, {});
  }
  size_t Logged(const std::string& text) { return net_.t().log().Count(text); }
  std::string Dump() { return net_.t().log().Dump(); }

 private:
  using Server = TestSupport::NetHarness::Server;
  static Engine::RuntimeOptions Options(const std::optional<std::string>& setting) {
    Engine::RuntimeOptions options;
    if (setting) options.settings = {{FakeServerManager::PrizePalSetting, *setting}};
    return options;
  }
  TestSupport::NetHarness net_;
  Replies replies_;
};

Fields Head(const Replies& replies, size_t n) {
  if (replies.size() != 1 || replies[0].size() < n) return {};
  return Fields(replies[0].begin(), replies[0].begin() + static_cast<std::ptrdiff_t>(n));
}

TEST(FakeServerPrizePalTest, TheHeldPrizePalIsAnsweredWithTheAccessoryAndItsGift) {
  for (const char* setting : {"701", "701:213"}) {
    SCOPED_TRACE(setting);
    PrizePalServer server{std::string(setting)};
    const Replies replies = server.Use("5");
    // The owner, the pet and its type (Pet 1), the reward's type (AvatarAccessory 2) and def;
    // its record, first colour set and gift follow.
    ASSERT_EQ(replies.size(), 1u) << server.Dump();
    EXPECT_EQ(Head(replies, 7), (Fields{"aiu", "-1", "kid", "5", "1", "2", "701"}));
    EXPECT_EQ(server.Logged("Fake server: prize pal 5 opened, it holds 701, gift 8601"), 1u) << server.Dump();
    EXPECT_EQ(Head(server.Use("5"), 3), (Fields{"aiu", "-1", "kid"})) << "answered again";
    EXPECT_EQ(server.Logged("gift 8602"), 1u) << "each opening has its own gift";
  }
}

TEST(FakeServerPrizePalTest, APetDefInTheSettingGivesOnePrizePalAtLogIn) {
  struct Case {
    const char* setting;
    size_t pets;         // the player's pets after the log-in gifts (5 and 6 held before)
    const char* logged;  // nullptr: nothing logged about the setting
  };
  const Case cases[] = {
      {"701:213", 3, "Fake server: prize pal 213 given as pet 9701"},
      {"701", 2, nullptr},
      {"701:600", 2, "Fake server: fakeServerPrizePal names pet 600, which is no prize pal"},
      {"701:999", 2, "Fake server: fakeServerPrizePal names pet 999, which is no prize pal"},
      {"701:x", 2, "is not <accessory def id> or <accessory def id>:<prize-pal pet def id>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    PrizePalServer server{std::string(c.setting)};
    FakeServerManager::GivePrizePal();
    const auto me = UserInfo::Me::User();
    ASSERT_NE(me, nullptr);
    ASSERT_EQ(me->Pets().size(), c.pets);
    if (c.pets == 3) {
      const auto given = me->Pets().back();
      ASSERT_NE(given, nullptr);
      EXPECT_EQ(given->Def()->defID, "213");
      EXPECT_EQ(given->invId, 9701);
      EXPECT_EQ(Head(server.Use(std::to_string(given->invId)), 3), (Fields{"aiu", "-1", "kid"}))
          << "the given pal opens like a held one\n" << server.Dump();
    }
    if (c.logged) EXPECT_EQ(server.Logged(c.logged), 1u) << server.Dump();
    else EXPECT_EQ(server.Logged("prize"), 0u) << server.Dump();
  }
}

TEST(FakeServerPrizePalTest, ABadSettingPetOrAccessoryIsLoggedAndAnswersNothing) {
  struct Case {
    const char* name;
    std::optional<std::string> setting;
    const char* invId;
    const char* logged;  // nullptr: nothing logged
  };
  const Case cases[] = {
      {"unset", std::nullopt, "5", nullptr},
      {"empty", std::string(""), "5", nullptr},
      {"no number", std::string("hat"), "5", "Fake server: the prize-pal setting \"hat\" is not <accessory def id>"},
      {"an empty pet part", std::string("701:"), "5", "Fake server: the prize-pal setting \"701:\" is not"},
      {"a bad pet part", std::string("701:2x"), "5", "Fake server: the prize-pal setting \"701:2x\" is not"},
      {"three parts", std::string("701:213:9"), "5", "Fake server: the prize-pal setting \"701:213:9\" is not"},
      {"an unknown accessory", std::string("999"), "5", "Fake server: no prize pal 5 to open, or no accessory 999"},
      {"a plain pet", std::string("701"), "6", "Fake server: no prize pal 6 to open, or no accessory 701"},
      {"a pet the player lacks", std::string("701"), "7", "Fake server: no prize pal 7 to open, or no accessory 701"},
      {"no inventory id", std::string("701"), "x", "Fake server: no prize pal x to open, or no accessory 701"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrizePalServer server{c.setting};
    EXPECT_TRUE(server.Use(c.invId).empty()) << server.Dump();
    if (c.logged) EXPECT_EQ(server.Logged(c.logged), 1u) << server.Dump();
    else EXPECT_EQ(server.Logged("prize"), 0u) << server.Dump();
  }
}

}  // namespace
