#include "minigames/framework/MiniGameBase.h"

#include <utility>

#include "core/messaging/CoreMessageManager.h"
#include "net/replies/NetworkEventID.h"

namespace {

using FieldsPtr = std::shared_ptr<const std::vector<std::string>>;

const std::vector<std::string>& Reply(const Message& message) {
  static const std::vector<std::string> none;
  const FieldsPtr fields = message.GetParam<FieldsPtr>("message");
  return fields ? *fields : none;
}

}  // namespace

MiniGameBase::~MiniGameBase() { StopListening(); }

void MiniGameBase::Listen() {
  if (listening_) return;
  listening_ = true;
  CoreMessageManager::AddListener(NetworkEventID::OnMinigameStart, this, &MiniGameBase::HandleStart);
  CoreMessageManager::AddListener(NetworkEventID::OnMinigameMessage, this, &MiniGameBase::HandleMessage);
  CoreMessageManager::AddListener(NetworkEventID::OnMinigameLeave, this, &MiniGameBase::HandleLeave);
  CoreMessageManager::AddListener(NetworkEventID::OnMinigamePayment, this, &MiniGameBase::HandlePayment);
}

void MiniGameBase::StopListening() {
  if (!listening_) return;
  listening_ = false;
  CoreMessageManager::RemoveListener(NetworkEventID::OnMinigameStart, this, &MiniGameBase::HandleStart);
  CoreMessageManager::RemoveListener(NetworkEventID::OnMinigameMessage, this, &MiniGameBase::HandleMessage);
  CoreMessageManager::RemoveListener(NetworkEventID::OnMinigameLeave, this, &MiniGameBase::HandleLeave);
  CoreMessageManager::RemoveListener(NetworkEventID::OnMinigamePayment, this, &MiniGameBase::HandlePayment);
}

void MiniGameBase::AddMessageRoute(std::string subCommand, Route route) {
  routes_[std::move(subCommand)] = std::move(route);
}

void MiniGameBase::HandleStart(Message& message) { OnStart(Reply(message)); }

void MiniGameBase::HandleMessage(Message& message) {
  const FieldsPtr keep = message.GetParam<FieldsPtr>("message");
  if (!keep || keep->size() < 3) return;
  const std::string& subCommand = (*keep)[2];
  if (const auto it = routes_.find(subCommand); it != routes_.end()) it->second(*keep);
  OnMessage(subCommand, *keep);
}

void MiniGameBase::HandleLeave(Message& message) { OnLeave(Reply(message)); }

void MiniGameBase::HandlePayment(Message& message) { OnPayment(message.GetParam<bool>("success")); }
