/*
 * Turns bus posts into text lines for tests to compare: Watch subscribes to keys, and each post
 * under one of them passes through Record into `posts`.
 */
#include "support/client/NetBusLog.h"

#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/IMessage.h"
#include "core/messaging/Message.h"
#include "data/defs/PurchasableEnums.h"
#include "util/InvariantNumber.h"

namespace TestSupport {

void NetBusLog::Watch(std::initializer_list<const char*> keys) {
  // Each listener captures `this`, so the log must stay alive and in place while they are
  // registered.
  for (const char* key : keys)
    CoreMessageManager::AddListener<IMessage>(key, MessageCallback<IMessage>([this](IMessage& m) { Record(m); }));
}

void NetBusLog::Record(IMessage& m) {
  std::string line = m.EventId();
  // The pointer casts give null for payloads of other types, which then add only their key.
  if (const auto* tagged = dynamic_cast<const ITaggedMessage*>(&m)) line += "#" + tagged->GetTag();
  if (const auto* plain = dynamic_cast<const Message*>(&m); plain && m.EventId() == "Network.cu")
    line += " " + Invariant::ToString(plain->GetParam<int32_t>("currencyBalance")) + " " +
            Invariant::ToString(static_cast<int32_t>(plain->GetParam<CurrencyType>("currencyType")));
  posts.push_back(std::move(line));
}

}  // namespace TestSupport
