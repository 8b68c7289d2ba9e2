#pragma once
// Lets a scene object react to bus messages without code: each trigger forwards the messages of
// its event id and tag to an event list set up in the scene.
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "core/messaging/Message.h"
#include "core/messaging/MessageCallback.h"
#include "engine/Delegate.h"

class MessageResponder : public ManagedBehaviour {
  KVRT_TYPE(MessageResponder, ManagedBehaviour, "MessageResponder")
  KVRT_MANAGED_BY("MessageManager")

 public:
  using MessageTriggerEvent = Engine::Delegate<void(Message&)>;

  struct MessageTrigger {
    std::string eventID;
    std::string tag;
    MessageTriggerEvent callback;
    MessageCallback<Message> invokeAction;  // what is registered on the bus, kept for removal
  };

  MessageResponder() = default;
  MessageResponder(const MessageResponder& other);

  std::vector<MessageTrigger> _triggers;

  // Registers every trigger on the bus (first removing an earlier registration).
  void SetupTriggers();
  void DeRegisterTriggers();
  bool TriggersSetup() const { return triggersSetup_; }

  void MStart() override;
  void MOnDestroy() override;

 private:
  bool triggersSetup_ = false;
};
