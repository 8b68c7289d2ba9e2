#pragma once
// The local player's received mail notes by message id, in step with the mail replies of the
// bus: a list reply replaces every held note and sends "OnQuibListUpdated"; a push adds one; a
// successful read marks one; a successful delete removes the ids and sends "OnQuibDelete", a
// failed one queues "2672"; a text change ("eu") replaces a held note's text unchanged. A lost
// connection or a game reset empties the notes and lets the inbox ask for the list again. The
// unread count belongs to the reply handlers. The notes are static; a started manager keeps them
// in step. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/SingletonManagerBase.h"

class Message;
class QuibInfo;
class QuibListXtMessage;
class QuibReadXtMessage;
class QuibDeleteXtMessage;
class QuibPushXtMessage;
class QuibUpdateXtMessage;

class QuibManager : public SingletonManagerBase<QuibManager> {
  KVRT_TYPE(QuibManager, SingletonManagerBase<QuibManager>, "QuibManager")

 public:
  QuibManager() = default;
  QuibManager(const QuibManager& other) : SingletonManagerBase(other) {}
  ~QuibManager() override;

  // Every held note, by ascending id.
  static std::vector<std::shared_ptr<QuibInfo>> QuibList();
  static std::shared_ptr<QuibInfo> GetQuibByID(int32_t id);
  // Removes each held id (absent ones skipped) and sends "OnQuibDelete" with the ids.
  static void DeleteQuibs(const std::vector<int32_t>& ids);
  static void Clear() { _quibsByID.clear(); }

  void OnQuibList(QuibListXtMessage& message);
  void OnQuibRead(QuibReadXtMessage& message);
  void OnQuibDelete(QuibDeleteXtMessage& message);
  void OnQuibPush(QuibPushXtMessage& message);
  void OnQuibUpdate(QuibUpdateXtMessage& message);
  void OnConnectionLost(Message& message);

  void MStart() override;
  void MOnDestroy() override;

 private:
  void RemoveListeners();

  bool listening_ = false;
  inline static std::map<int32_t, std::shared_ptr<QuibInfo>> _quibsByID;
};
