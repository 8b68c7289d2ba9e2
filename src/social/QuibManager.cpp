/*
 * Keeps a static map of notes that the reply handlers change and the static look-ups read. MStart
 * connects the handlers to the message bus, and both MOnDestroy and the destructor disconnect
 * them. Handlers that announce a change alter the map first, so listeners find the new state when
 * they look notes up.
 */
#include "social/QuibManager.h"

#include <utility>

#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "model/ItemDefs.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/social/QuibMessages.h"
#include "net/requests/QuibXtHandler.h"
#include "model/QuibInfo.h"
// Upward: the failed deletion's popup.
#include "ui/framework/KVRTWindowManager.h"

// Covers an instance destroyed without MOnDestroy, since the bus was given its raw pointer.
QuibManager::~QuibManager() { RemoveListeners(); }

std::vector<std::shared_ptr<QuibInfo>> QuibManager::QuibList() {
  std::vector<std::shared_ptr<QuibInfo>> out;
  out.reserve(_quibsByID.size());
  for (const auto& [id, quib] : _quibsByID) out.push_back(quib);
  return out;
}

// Gives null for an id that is not held, which the read and update handlers rely on to ignore such
// replies.
std::shared_ptr<QuibInfo> QuibManager::GetQuibByID(int32_t id) {
  const auto it = _quibsByID.find(id);
  return it == _quibsByID.end() ? nullptr : it->second;
}

// The message carries the ids as passed in, so it can name notes that were not held, and it is
// sent even for an empty list.
void QuibManager::DeleteQuibs(const std::vector<int32_t>& ids) {
  for (const int32_t id : ids) _quibsByID.erase(id);
  QuibDeleteMessage message(ids);
  CoreMessageManager::SendMessage("OnQuibDelete", message);
}

void QuibManager::MStart() {
  SingletonManagerBase::MStart();
  // A repeated start must not register the handlers a second time.
  if (listening_) return;
  listening_ = true;
  using M = CoreMessageManager;
  M::AddListener(NetworkEventID::OnQuibList, this, &QuibManager::OnQuibList);
  M::AddListener(NetworkEventID::OnQuibRead, this, &QuibManager::OnQuibRead);
  M::AddListener(NetworkEventID::OnQuibDelete, this, &QuibManager::OnQuibDelete);
  M::AddListener(NetworkEventID::OnQuibPush, this, &QuibManager::OnQuibPush);
  M::AddListener(NetworkEventID::OnQuibUpdate, this, &QuibManager::OnQuibUpdate);
  M::AddListener(NetworkEventID::OnSfsConnectionLost, this, &QuibManager::OnConnectionLost);
  M::AddListener(CoreEventID::CoreReset, this, &QuibManager::OnConnectionLost);
}

void QuibManager::MOnDestroy() {
  SingletonManagerBase::MOnDestroy();
  RemoveListeners();
}

// Must mirror the registrations in MStart pair by pair. The flag makes the second call, from the
// destructor after MOnDestroy, do nothing.
void QuibManager::RemoveListeners() {
  if (!listening_) return;
  listening_ = false;
  using M = CoreMessageManager;
  M::RemoveListener(NetworkEventID::OnQuibList, this, &QuibManager::OnQuibList);
  M::RemoveListener(NetworkEventID::OnQuibRead, this, &QuibManager::OnQuibRead);
  M::RemoveListener(NetworkEventID::OnQuibDelete, this, &QuibManager::OnQuibDelete);
  M::RemoveListener(NetworkEventID::OnQuibPush, this, &QuibManager::OnQuibPush);
  M::RemoveListener(NetworkEventID::OnQuibUpdate, this, &QuibManager::OnQuibUpdate);
  M::RemoveListener(NetworkEventID::OnSfsConnectionLost, this, &QuibManager::OnConnectionLost);
  M::RemoveListener(CoreEventID::CoreReset, this, &QuibManager::OnConnectionLost);
}

void QuibManager::OnQuibList(QuibListXtMessage& message) {
  _quibsByID.clear();
  // Null entries are skipped, and if two notes share an id the later one wins.
  for (const auto& quib : message.QuibArray)
    if (quib) _quibsByID[quib->MessageID] = quib;
  QuibListUpdatedMessage updated;
  CoreMessageManager::SendMessage("OnQuibListUpdated", updated);
}

void QuibManager::OnQuibRead(QuibReadXtMessage& message) {
  if (!message.Success) return;
  // The note is shared, so holders of a pointer from QuibList or GetQuibByID see the change too.
  if (const auto quib = GetQuibByID(message.MessageID)) quib->Read = true;
}

void QuibManager::OnQuibDelete(QuibDeleteXtMessage& message) {
  // Removal waits for the server's confirmation; on failure the map stays as it was.
  if (message.Success) return DeleteQuibs(message.DeletedMessageIDs);
  KVRTWindowManager::QueuePopupOK(ItemDefs::LocalizedString("2672"), "");
}

void QuibManager::OnQuibPush(QuibPushXtMessage& message) {
  // A push with an id already held replaces that note.
  if (message.Quib) _quibsByID[message.Quib->MessageID] = message.Quib;
}

void QuibManager::OnQuibUpdate(QuibUpdateXtMessage& message) {
  // The new text goes in without passing through ShownText, and rawText keeps the earlier text.
  if (const auto quib = GetQuibByID(message.MessageID)) quib->Text = message.NewMessage;
}

void QuibManager::OnConnectionLost(Message&) {
  _quibsByID.clear();
  // Reset together with the map: were it left true, the emptied list would still count as
  // requested.
  QuibXtHandler::HasRequestedQuibList = false;
}
