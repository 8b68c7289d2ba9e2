#pragma once
// The pack event manager, least form: once started it hands the pack replies ("#pms", "#fl",
// "#pm", "#fi", "#ii", "#pj", "#pk", "#pc") to the pack manager as they arrive, without holding
// them while a level loads or a mini-game runs. Main thread only.
#include "core/SingletonManagerBase.h"

class Message;
class PackFeedListMessage;
class PackFeedInfoMessage;
class PackMembersMessage;
class PackMemberStatusMessage;
class PackJoinMessage;
class PackCreateMessage;
class PackInviteInfoMessage;

class PackEventManager : public SingletonManagerBase<PackEventManager> {
  KVRT_TYPE(PackEventManager, SingletonManagerBase<PackEventManager>, "PackEventManager")

 public:
  PackEventManager() = default;
  PackEventManager(const PackEventManager& other) : SingletonManagerBase(other) {}
  ~PackEventManager() override;

  void OnPackFeedList(PackFeedListMessage& message);
  void OnPackFeedInfo(PackFeedInfoMessage& message);
  void OnPackMembers(PackMembersMessage& message);
  void OnPackMemberStatus(PackMemberStatusMessage& message);
  void OnPackJoin(PackJoinMessage& message);
  void OnPackCreate(PackCreateMessage& message);
  void OnInviteInfo(PackInviteInfoMessage& message);
  void OnPackKick(Message& message);

  void MStart() override;
  void MOnDestroy() override;

 private:
  void Listen(bool on);
  bool listening_ = false;
};
