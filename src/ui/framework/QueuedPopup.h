#pragma once
// One entry of the popup queue: what to show, its texts and button labels, and the callbacks.
// onClosed receives the pressed button's name; a popup closed other than by a button (back key,
// Enter, ClearPopupQueue, a forced close) never calls it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"

class KVRTWindow;

class QueuedPopup {
 public:
  std::string windowId;
  std::string title;
  std::string message;
  std::function<void(const std::string&)> onClosed;
  std::function<void(KVRTWindow*)> onOpened;
  std::vector<std::string> buttons;
  Engine::Ref<KVRTWindow> window;

  // Set a callback and return the entry; one set after the entry was shown is not called for it.
  QueuedPopup& OnOpenedEvent(std::function<void(KVRTWindow*)> callback) {
    onOpened = std::move(callback);
    return *this;
  }
  QueuedPopup& OnClosedEvent(std::function<void(const std::string&)> callback) {
    onClosed = std::move(callback);
    return *this;
  }
};

using QueuedPopupPtr = std::shared_ptr<QueuedPopup>;
