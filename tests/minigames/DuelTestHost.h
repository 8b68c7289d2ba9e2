#pragma once
// The host of a duel's tests on a recording game-server connection: the core started, a loading
// manager that routes replies (none held), the players' actor template, the post-duel manager, and
// everything put back after the test (users, avatar templates, the connection).
#include <string>
#include <vector>

#include "actors/ActorMesh.h"
#include "actors/Avatar_Network.h"
#include "core/LoadingManager.h"
#include "engine/GameObject.h"
#include "minigames/framework/PostPVPManager.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/RealServerManager.h"
#include "net/wire/XtReader.h"
#include "ui/framework/WindowTestHost.h"
#include "actors/AvatarManager.h"

class DuelTestHost : public uitest::WindowTest {
 protected:
  // The players' actors come from an inactive network-avatar template under `actorDef`.
  void StartDuelHost(const std::string& actorDef) {
    StartCore();
    net_.Start();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    AvatarManager::ResetStatics();
    Engine::GameObject* actor = Engine::GameObject::Create(actorDef);
    actor->AddComponent<Avatar_Network>();
    actor->AddComponent<ActorMesh>();
    actor->SetActive(false);
    AvatarManager::SetActorTemplate(actorDef, actor);
    PostPVPManager::SetInstance(&postPvp_);
  }
  void StopDuelHost() {
    loading_->DeinitInternal();
    PostPVPManager::SetInstance(nullptr);
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
    AvatarManager::ResetStatics();
    net_.Stop();
  }
  static void Arrive(const std::string& line) { RealServerManager::DeliverReply(XtReader::Split(line)); }
  // The game's "mm" requests from the sub-command on, without the signature.
  std::vector<std::vector<std::string>> InGame() const {
    std::vector<std::vector<std::string>> found;
    for (const SentRequest& r : net_.real->requests)
      if (r.command == "mm") found.emplace_back(r.parameters.begin() + 1, r.parameters.end() - 1);
    return found;
  }
  // The returns to the previous room: the "rjp" joins sent.
  int PreviousRoomJoins() const {
    int n = 0;
    for (const SentRequest& r : net_.real->requests) n += r.command == "rjp";
    return n;
  }

  uitest::RecordingNetwork net_;
  LoadingManager* loading_ = nullptr;
  PostPVPManager postPvp_;
};
