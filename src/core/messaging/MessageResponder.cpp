/*
 * Connects each trigger to the bus from MStart until MOnDestroy. The registered callback holds a
 * handle to the responder and the trigger's index, and looks both up again for each message.
 */
#include "core/messaging/MessageResponder.h"

#include "core/messaging/CoreMessageManager.h"

MessageResponder::MessageResponder(const MessageResponder& other)
    : ManagedBehaviour(other), _triggers(other._triggers) {
  // The copied callbacks lead to the other responder, so the copy drops them and gets its own from
  // SetupTriggers. Its triggersSetup_ starts false.
  for (MessageTrigger& trigger : _triggers) trigger.invokeAction = nullptr;
}

void MessageResponder::SetupTriggers() {
  if (triggersSetup_) DeRegisterTriggers();
  const Engine::Ref<MessageResponder> self(this);
  for (size_t i = 0; i < _triggers.size(); ++i) {
    MessageTrigger& trigger = _triggers[i];
    // Through a handle: a responder destroyed without deregistering is never called.
    trigger.invokeAction = MessageCallback<Message>([self, i](Message& message) {
      // The index is checked too, as _triggers is public and may have shrunk since the
      // registration.
      MessageResponder* responder = self.get();
      if (responder && i < responder->_triggers.size()) responder->_triggers[i].callback.Invoke(message);
    });
    CoreMessageManager::AddListener(trigger.eventID, trigger.invokeAction, trigger.tag);
  }
  triggersSetup_ = true;
}

void MessageResponder::DeRegisterTriggers() {
  triggersSetup_ = false;
  // Removal passes the trigger's present eventID and tag, so these must not change while it is
  // registered.
  for (MessageTrigger& trigger : _triggers)
    CoreMessageManager::RemoveListener(trigger.eventID, trigger.invokeAction, trigger.tag);
}

void MessageResponder::MStart() {
  ManagedBehaviour::MStart();
  SetupTriggers();
}

void MessageResponder::MOnDestroy() {
  ManagedBehaviour::MOnDestroy();
  DeRegisterTriggers();
}
