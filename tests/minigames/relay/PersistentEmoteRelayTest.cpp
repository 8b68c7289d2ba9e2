// The persistent emote of a toy machine between two players on the scripted relay server: back in
// a world room the client's avatar sends the pending cotton candy as a room chat emote, which the
// second player hears from the client's user; the second player's own cotton candy, relayed to
// the client, becomes the persistent emote of that player's avatar and of its overlay (made from
// the window manager's template), not of the local avatar's. The pieces an overlay builds from
// the emote's data are tested on real bundles in CottonCandyEmoteTest.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Avatar_Local.h"
#include "actors/Avatar_Network.h"
#include "actors/MoverRig.h"
#include "core/routines/GCR.h"
#include "data/charts/AvatarEmoteChartData.h"
#include "data/defs/AvatarLookDefs.h"
#include "data/defs/LevelDef.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "model/ActorInfo.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "minigames/relay/RelayMatch.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/WindowSeams.h"
#include "ui/hud/UI_Actor.h"
#include "world/RoomManager.h"

namespace {

using Fields = std::vector<std::string>;

class PersistentEmoteRelayTest : public RelayMatch<ActorTests::MoverRig> {
 protected:
  PersistentEmoteRelayTest()
      : RelayMatch(ScriptedRelayServer::Game::Checkers, false, TestSupport::NetHarness::Server::Live) {
    emotes_ = Engine::GameObject::Create("AvatarEmoteChartData")->AddComponent<AvatarEmoteChartData>();
    emotes_->SetInstance();
    auto candy = std::make_shared<AvatarEmoteDef>();
    candy->defID = "37896";
    candy->isPersistent = true;
    candy->duration = 60;
    emotes_->CacheDef(candy);
    UserInfo::Me::SetUser(UserInfo::Create("ann", UserNameStatus::Moderated, 7));
    local_ = MakeLocal(true);
    local_->userInfo = UserInfo::Me::User();
    // The window manager's overlay template: a root with the emote bubble.
    Engine::GameObject* overlay = Engine::GameObject::CreateTemplate("UI_Actor");
    Engine::GameObject* root = Engine::GameObject::Create("Root");
    root->transform()->SetParent(overlay->transform(), false);
    Engine::GameObject* bubble = Engine::GameObject::Create("Emote");
    bubble->transform()->SetParent(root->transform(), false);
    auto* ui = overlay->AddComponent<UI_Actor>();
    ui->root = root;
    ui->emoteBubbleTrans = bubble->AddComponent<Engine::RectTransform>();
    WindowSeams::Get().loadAsset = [overlay](const std::string& path, WindowAssetLoad, WindowSeams::AssetDone done) {
      done(path == "UI/Windows/UI_Actor" ? overlay : nullptr);
    };
    Engine::GameObject* canvas = Engine::GameObject::Create("UI_Actor_Canvas");
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<UI_Actor_Canvas>();
    windows_ = Engine::GameObject::Create("KVRTWindowManager")->AddComponent<KVRTWindowManager>();
    windows_->InitInternal();
    windows_->Init();
    GCR::instance()->StartCoroutine(windows_->FinishRoutine());
  }
  ~PersistentEmoteRelayTest() override {
    windows_->DeinitInternal();
    WindowSeams::Reset();
    UserInfo::Me::PendingPersistentEmoteDefId.clear();
    UserInfo::Me::PendingPersistentEmoteData.clear();
  }
  bool PeerHeard(const Fields& message) {
    return Until([&] {
      for (const Fields& f : peer_.received())
        if (f == message) return true;
      return false;
    });
  }

  AvatarEmoteChartData* emotes_ = nullptr;
  Avatar_Local* local_ = nullptr;
  KVRTWindowManager* windows_ = nullptr;
};

TEST_F(PersistentEmoteRelayTest, TheCottonCandyGoesToTheOtherPlayerAndComesBackOnTheirAvatar) {
  BothLogIn();
  net_.server().RoomJoined(5, "Velmora.Meadow");
  Avatar_Network* bob = MakeRemote(8, {3, 0, 3});
  // Both avatars' overlays, made from the window manager's template.
  bob->usesActorUI = local_->usesActorUI = true;
  ASSERT_TRUE(Until([&] { return KVRTWindowManager::instance()->uiActorTemplate() != nullptr; }));
  UI_Actor* bobs = bob->ActorUI();
  UI_Actor* mine = local_->ActorUI();
  ASSERT_NE(bobs, nullptr);
  ASSERT_NE(mine, nullptr);

  // The machine left the cotton candy pending; the world room sends it half a second later.
  UserInfo::Me::PendingPersistentEmoteDefId = "37896";
  UserInfo::Me::PendingPersistentEmoteData = "34087297";
  RoomManager::StartPendingPersistentEmote(ELevelType::WORLD);
  ASSERT_TRUE(PeerHeard({"uc", "-1", "7", "37896|34087297", "2"}));
  EXPECT_TRUE(UserInfo::Me::PendingPersistentEmoteDefId.empty());

  // The other player's own cotton candy, as its client sends it to the room.
  peer_.SendRaw("<msg t='sys'><body action='pubMsg' r='5'><txt><![CDATA[37896|34087297%2]]></txt></body></msg>");
  ASSERT_TRUE(Until([&] { return bob->info()->persistentEmote != nullptr; }));
  EXPECT_EQ(bob->info()->persistentEmote->defID, "37896");
  EXPECT_EQ(bob->info()->persistentEmoteData, "34087297");
  // Bob's overlay shows it; the local one shows none.
  ASSERT_EQ(bob->ActorUI(), bobs);
  ASSERT_NE(bobs->currentPersistentEmoteDef(), nullptr);
  EXPECT_EQ(bobs->currentPersistentEmoteDef()->defID, "37896");
  EXPECT_EQ(mine->currentPersistentEmoteDef(), nullptr);
}

}  // namespace
