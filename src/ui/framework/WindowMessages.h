#pragma once
// Window life-cycle messages, sent tagged with the window's class name. The six concrete ones
// are pooled: `Create` takes an idle one from the bus's pool (or makes one) and hands it out in a
// PooledMessagePtr; sending it with std::move gives it to the bus, which returns it to the pool
// after the delivery, and a message never sent goes back when its holder goes.
#include <memory>
#include <string_view>

#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/TaggedMessage.h"
#include "engine/Object.h"

class UI_Window;

class WindowMessage : public TaggedMessage {
  KVRT_TYPE(WindowMessage, TaggedMessage, "WindowMessage")

 public:
  WindowMessage() = default;
  WindowMessage(std::string_view tag, UI_Window* window);

  void SetParams(std::string_view tag, UI_Window* window);
  void ClearParams();

  Engine::Ref<UI_Window> Window;
};

template <class Self>
class PooledWindowMessage : public WindowMessage {
 public:
  PooledWindowMessage() = default;
  // A copy is not the pool's: it never goes back to the pool.
  PooledWindowMessage(const PooledWindowMessage& other) : WindowMessage(other) {}
  PooledWindowMessage& operator=(const PooledWindowMessage& other) {
    WindowMessage::operator=(other);
    return *this;
  }

  static PooledMessagePtr<Self> Create(std::string_view tag, UI_Window* window) {
    std::unique_ptr<Self> message = CoreMessageManager::MessagePool().RemoveMessageFromPool<Self>();
    if (!message) message = std::make_unique<Self>();
    message->fromPool_ = true;
    message->SetParams(tag, window);
    return PooledMessagePtr<Self>(std::move(message));
  }

  // A held message stays with its holder (a send by reference only lends it).
  void ReturnToPool() override {
    ClearParams();
    if (!fromPool_ || held_) return;
    CoreMessageManager::MessagePool().AddMessageToPool<Self>(std::unique_ptr<Self>(static_cast<Self*>(this)));
  }
  void SetHeld(bool held) { held_ = held; }

 private:
  bool fromPool_ = false;  // made by Create, so owned by the pool once returned
  bool held_ = false;      // in a PooledMessagePtr
};

#define KVRT_WINDOW_MESSAGE(Name)                                 \
  class Name final : public PooledWindowMessage<Name> {           \
    KVRT_TYPE(Name, WindowMessage, #Name)                         \
  };

KVRT_WINDOW_MESSAGE(WindowOpenedMessage)
KVRT_WINDOW_MESSAGE(WindowOpenCompleteMessage)
KVRT_WINDOW_MESSAGE(WindowClosedMessage)
KVRT_WINDOW_MESSAGE(WindowCloseCompleteMessage)
KVRT_WINDOW_MESSAGE(WindowShownMessage)
KVRT_WINDOW_MESSAGE(WindowHiddenMessage)

#undef KVRT_WINDOW_MESSAGE
