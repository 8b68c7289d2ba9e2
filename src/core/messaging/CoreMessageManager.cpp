/*
 * Delivers messages synchronously to callbacks registered per event id and optional tag.
 * Registrations pass through Add into a process-wide static table, the live bus's own map, or
 * both; Init copies the table into each new bus. The sends in this file end in Send, which applies
 * queued listener changes, looks up the event id's list and lets Deliver walk it. While
 * deliveryCount_ is above zero, additions and removals go into two queues, because the lists are
 * being walked. Growing serial numbers let a walk find its place after a nested send has changed
 * its list. The awaits are ordinary listeners plus a poll that is posted again until it is done or
 * times out.
 */
#include "core/messaging/CoreMessageManager.h"

#include <algorithm>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreBusSeam.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessages.h"
#include "engine/Behaviour.h"
#include "engine/Demangle.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace {

// Shared by the static table and every bus. MakeListener also takes a number for mere search keys,
// so gaps are normal; only the growth matters.
uint64_t gLastSerial = 0;

// Messages whose sends are running, outermost first.
std::vector<const IMessage*> gSending;

// Nested sends end in reverse order, so pop_back always removes the guard's own message, also when
// an exception leaves the scope. A copied guard would pop twice, hence no copying.
struct SendingGuard {
  explicit SendingGuard(const IMessage& message) { gSending.push_back(&message); }
  ~SendingGuard() { gSending.pop_back(); }
  SendingGuard(const SendingGuard&) = delete;
  SendingGuard& operator=(const SendingGuard&) = delete;
};

struct StaticState {
  // Keyed by event id. This map's hash takes only std::string, so lookups build a string from the
  // view, while the live bus's map is searched by the view directly.
  std::unordered_map<std::string, std::vector<CoreMessageManager::RegisteredListener>, std::hash<std::string>> table;
  std::unordered_map<std::string, std::string> eventIDNames;  // value -> constant name
  bool namesBuilt = false;
};

// Built on first use, so a listener registered during static initialisation in another source file
// already finds the table.
StaticState& Statics() {
  static StaticState state;
  return state;
}

void BuildEventIDNames() {
  StaticState& s = Statics();
  if (s.namesBuilt) return;
  s.namesBuilt = true;
  for (const CoreEventID::Entry& e : CoreEventID::All())
    s.eventIDNames.try_emplace(std::string(e.value), std::string(e.name));
}

// Plain functions, so that their addresses can serve as hooks and UninstallSeam can recognise its
// own hook by comparing addresses.
void SeamSend(std::string_view eventId) { CoreMessageManager::SendMessage(eventId); }
void SeamSendFinishManager(const std::string& managerName) {
  CoreMessageManager::SendMessage(CoreEventID::OnCoreFinishManager, CoreFinishManagerMessage(managerName));
}

}  // namespace

// --- RegisteredListener ---

bool CoreMessageManager::RegisteredListener::SameListener(const RegisteredListener& other) const {
  // The serial is left out on purpose: a listener freshly built by MakeListener can then serve as
  // a search key for an older registration. An absent tag and an empty tag compare unequal here.
  return eventID == other.eventID && tag == other.tag && callback.SameAs(other.callback);
}

const std::string& CoreMessageManager::RegisteredListener::GetTaggedName() const {
  // Built at the first request and then kept, so a constant name added later does not change it.
  if (!taggedEventName_) taggedEventName_ = CoreMessageManager::GetTaggedName(eventID, tag);
  return *taggedEventName_;
}

// --- life ---


CoreMessageManager::CoreMessageManager() = default;

// Only the base is copied. A copied lastSent_ would point into the other manager's map.
CoreMessageManager::CoreMessageManager(const CoreMessageManager& other) : CoreManagerBase(other) {}

CoreMessageManager::~CoreMessageManager() { UninstallSeam(); }

CoreMessageManager* CoreMessageManager::Live() { return coreInstance(); }

void CoreMessageManager::Init() {
  CoreManagerBase::Init();
  // The table is copied, not emptied, so a later bus takes in the same listeners again. Within one
  // event id they keep their registration order and get new serials.
  for (const auto& [eventId, list] : Statics().table)
    for (const RegisteredListener& listener : list) AddRegisteredListener(listener);
  // Installed after the listeners, so a send through the hooks already reaches the static ones.
  SetCoreBusHooks(&SeamSend, &SeamSendFinishManager);
}

void CoreMessageManager::Deinit() {
  CoreManagerBase::Deinit();
  UninstallSeam();
}

void CoreMessageManager::MOnDestroy() {
  CoreManagerBase::MOnDestroy();
  UninstallSeam();
}

// The hooks stay while another bus is live.
void CoreMessageManager::UninstallSeam() {
  CoreMessageManager* live = Live();
  if (live && live != this) return;
  // Clears the hooks only if they are still this bus's. That also makes repeated calls harmless,
  // as deinit, destroy and the destructor all come here.
  if (GetCoreBusSendHook() == &SeamSend) SetCoreBusHooks(nullptr, nullptr);
}

void CoreMessageManager::MUpdate() {
  // Covers the case where no further send follows: the queued changes would otherwise wait for
  // one.
  if (deliveryCount_ == 0 && (!listenersToRegister_.empty() || !listenersToUnregister_.empty()))
    HandleListenerQueues();
}

// Keeping the map entries also keeps lastSent_ valid. The static table is untouched, so its
// listeners return with the next Init.
void CoreMessageManager::ClearListeners() {
  // Lists stay in place: a delivery may be walking one of them.
  for (auto& [eventId, list] : registeredListeners_) list.clear();
  listenersToRegister_.clear();
  listenersToUnregister_.clear();
}

void CoreMessageManager::FastPlayModeReset() { Statics().table.clear(); }

void CoreMessageManager::RemoveStaticRegisteredListener(std::string_view eventId, const BusCallback& callback,
                                                        ListenerTag tag) {
  auto it = Statics().table.find(std::string(eventId));
  if (it == Statics().table.end()) return;
  const RegisteredListener wanted = MakeListener(eventId, callback, tag);
  auto& list = it->second;
  auto found = std::find_if(list.begin(), list.end(),
                            [&](const RegisteredListener& l) { return l.SameListener(wanted); });
  // AddToStaticTable refuses duplicates, so at most one entry can match.
  if (found != list.end()) list.erase(found);
}

// --- registration ---

CoreMessageManager::RegisteredListener CoreMessageManager::MakeListener(std::string_view eventId,
                                                                        const BusCallback& callback,
                                                                        ListenerTag tag) {
  RegisteredListener listener;
  listener.eventID = eventId;
  // Copies the text, since the caller's view may not outlive the call. The tag hash and anyTag
  // keep their defaults until AddRegisteredListener sets them.
  if (tag) listener.tag.emplace(*tag);
  listener.callback = callback;
  listener.serial = ++gLastSerial;
  return listener;
}

// The result points into the list, so an addition or removal for the same event id can invalidate
// it. Use it at once or copy the entry, as Remove does.
CoreMessageManager::RegisteredListener* CoreMessageManager::Find(ListenerMap& map,
                                                                 const RegisteredListener& listener) {
  auto it = map.find(std::string_view(listener.eventID));
  if (it == map.end()) return nullptr;
  for (RegisteredListener& l : it->second)
    if (l.SameListener(listener)) return &l;
  return nullptr;
}

void CoreMessageManager::DuplicateError(const RegisteredListener& listener, bool managerLog) {
  const std::string text = "Unable to add listener for " + listener.GetTaggedName() + " with method " +
                           " as it already exists";
  if (managerLog && Live())
    Live()->LogError(text);
  else
    Dbg::LogError(text);
}

bool CoreMessageManager::AddToStaticTable(const RegisteredListener& listener) {
  auto& list = Statics().table[listener.eventID];
  for (const RegisteredListener& l : list) {
    if (l.SameListener(listener)) {
      DuplicateError(listener, false);
      return false;
    }
  }
  list.push_back(listener);
  return true;
}

void CoreMessageManager::Add(std::string_view eventId, const BusCallback& callback, ListenerTag tag,
                             bool isStatic) {
  RegisteredListener listener = MakeListener(eventId, callback, tag);
  CoreMessageManager* live = Live();
  if (!live || isStatic) {
    // The result is not needed: a static listener already in the table is still offered to the
    // live bus, which makes its own duplicate check.
    AddToStaticTable(listener);
    if (!live) return;
  }
  // Deliver reads the list's size at every step, so a listener appended directly would also get
  // the message already under way. The duplicate check waits until the queue is applied.
  if (live->deliveryCount_ > 0) {
    live->listenersToRegister_.push_back(std::move(listener));
    return;
  }
  live->AddRegisteredListener(std::move(listener));
}

void CoreMessageManager::AddRegisteredListener(RegisteredListener listener) {
  if (Find(registeredListeners_, listener)) {
    DuplicateError(listener, true);
    return;
  }
  auto it = registeredListeners_.find(std::string_view(listener.eventID));
  if (it == registeredListeners_.end()) it = registeredListeners_.try_emplace(listener.eventID).first;
  // Serials grow along each list: a delivery finds its place again by serial (Deliver).
  listener.serial = ++gLastSerial;
  // An empty tag counts as none. The hash is computed once here so that Deliver mostly compares
  // integers; the 0 stored for untagged entries is never read.
  listener.anyTag = !listener.tag || listener.tag->empty();
  listener.tagHash = listener.anyTag ? 0 : TagHash(*listener.tag);
  it->second.push_back(std::move(listener));
}

void CoreMessageManager::Remove(std::string_view eventId, const BusCallback& callback, ListenerTag tag) {
  CoreMessageManager* live = Live();
  if (!live || !callback) return;
  RegisteredListener wanted = MakeListener(eventId, callback, tag);
  RegisteredListener* found = Find(live->registeredListeners_, wanted);
  if (!found) return;
  if (live->deliveryCount_ > 0) {
    // Queues a copy. The entry itself stays in its list, and a running walk can still call it,
    // until the queue is applied.
    live->listenersToUnregister_.push_back(*found);
    return;
  }
  // Runs until no equal entry is left. Since duplicates are refused on adding, the second call
  // normally ends it.
  while (live->RemoveOne(wanted)) {
  }
}

void CoreMessageManager::RemoveWrapper(std::string_view eventId, const BusCallback& callback, ListenerTag tag) {
  Remove(eventId, callback, tag);
  RemoveStaticRegisteredListener(eventId, callback, tag);
}

bool CoreMessageManager::RemoveOne(const RegisteredListener& listener) {
  auto it = registeredListeners_.find(std::string_view(listener.eventID));
  if (it == registeredListeners_.end()) return false;
  auto& list = it->second;
  auto found = std::find_if(list.begin(), list.end(),
                            [&](const RegisteredListener& l) { return l.SameListener(listener); });
  if (found == list.end()) return false;
  // Erasing keeps the others in registration order, which Deliver's search by serial needs. A list
  // that becomes empty stays in the map, because lastSent_ or a running walk may refer to it.
  list.erase(found);
  return true;
}

void CoreMessageManager::HandleListenerQueues() {
  if (listenersToRegister_.empty() && listenersToUnregister_.empty()) return;
  // Taken out first: applying may log, and a log listener must not see a half-applied queue.
  std::vector<RegisteredListener> toRegister;
  std::vector<RegisteredListener> toUnregister;
  toRegister.swap(listenersToRegister_);
  toUnregister.swap(listenersToUnregister_);
  // Additions are applied before removals, whatever order they were requested in.
  for (RegisteredListener& listener : toRegister) {
    // Checked before AddRegisteredListener, so that a queued duplicate is reported once, with its
    // own text.
    if (Find(registeredListeners_, listener)) {
      LogError("Attempted to add listener that already exists: " + listener.GetTaggedName() + " with method ");
      continue;
    }
    AddRegisteredListener(std::move(listener));
  }
  for (const RegisteredListener& listener : toUnregister) {
    if (!RemoveOne(listener))
      LogError("Attempted to remove listener that doesn't already exist: " + listener.GetTaggedName() +
               " with method ");
  }
  // Keep the queues' capacity for the next delivery.
  toRegister.clear();
  toUnregister.clear();
  // Logging above may have led to new queued changes. The emptied vector goes back only if the
  // member queue is still empty, so those changes are not lost.
  if (listenersToRegister_.empty()) listenersToRegister_.swap(toRegister);
  if (listenersToUnregister_.empty()) listenersToUnregister_.swap(toUnregister);
}

// --- sending ---

void CoreMessageManager::SendMessage(std::string_view eventId) {
  // Living on the stack is enough, because every listener has returned before Send does.
  Message message(eventId);
  Send(eventId, {}, message);
}

void CoreMessageManager::SendMessageOld(std::string_view eventId, std::span<const MessageParam> params) {
  Message message(eventId, params);
  Send(eventId, {}, message);
}

void CoreMessageManager::SendTaggedMessageOld(std::string_view eventId, std::string_view tag,
                                              std::span<const MessageParam> params) {
  Message message(eventId, params);
  Send(eventId, tag, message);
}

void CoreMessageManager::Send(std::string_view eventId, std::string_view tag, IMessage& message) {
  message.SetEventId(eventId);
  // A listener resending the message it was handed: the outer send still owns it and returns it.
  const bool resent = std::find(gSending.begin(), gSending.end(), &message) != gSending.end();
  CoreMessageManager* live = Live();
  if (live) {
    // Done before the lookup, since a queued addition may create the first list for this event id.
    // In a nested send this changes lists that an outer delivery is walking, and that outer walk
    // may then reach listeners newly added at its end.
    if (!live->listenersToRegister_.empty() || !live->listenersToUnregister_.empty()) live->HandleListenerQueues();
    ListenerMap::value_type* entry = live->lastSent_;
    // The cached entry is used only if its id matches. An id nobody has registered leaves the
    // cache as it was.
    if (!entry || entry->first != eventId) {
      auto it = live->registeredListeners_.find(eventId);
      entry = it == live->registeredListeners_.end() ? nullptr : &*it;
      if (entry) live->lastSent_ = entry;
    }
    if (entry) {
      // The resend check above must come before this guard; afterwards every message would find
      // itself in gSending and never go back to its pool.
      const SendingGuard sending(message);
      live->Deliver(tag, message, entry->second);
    }
  }
  if (resent) return;
  // Also without a bus: a pooled message goes back to its pool instead of being lost.
  message.ReturnToPool();
}

void CoreMessageManager::RefuseEmptySend(std::string_view eventId) {
  Dbg::LogError("Unable to send " + std::string(eventId) + ": the pooled message was already sent");
}

uint64_t CoreMessageManager::TagHash(std::string_view tag) {
  uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a
  // The cast keeps each byte within 0 to 255. Where char is signed, byte 0xE9 would be -23 and
  // would flip all the upper bits of the hash. The multiplication wraps modulo 2^64, which is well
  // defined for unsigned types.
  for (const char c : tag) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  return h;
}

void CoreMessageManager::Deliver(std::string_view tag, IMessage& message, std::vector<RegisteredListener>& list) {
  // Counts nesting, so it returns to zero only when the outermost delivery ends. Exceptions from
  // callbacks are caught inside the loop: they neither stop the remaining listeners nor skip the
  // decrement.
  ++deliveryCount_;
  std::optional<uint64_t> sentHash;  // taken at the first tagged listener
  const Engine::TypeInfo& type = message.GetType();
  for (size_t i = 0; i < list.size(); ++i) {
    const RegisteredListener& entry = list[i];
    if (!entry.anyTag) {
      // An untagged send hashes the empty text and so reaches only untagged listeners. With one
      // listener tagged "a" and one untagged, sending "a" calls both, while sending "b" or no tag
      // calls just the second.
      if (!sentHash) sentHash = TagHash(tag);
      // Equal hashes do not prove equal tags, so the texts decide.
      if (entry.tagHash != *sentHash || *entry.tag != tag) continue;
    }
    const uint64_t serial = entry.serial;
    // `entry` may be gone after the call; the callback runs detached (it may remove its own
    // registration and free a one-shot wrapper while it runs).
    if (!entry.callback) [[unlikely]] {
      // Add accepts an empty callback, so one can get this far; it is reported at each matching
      // send.
      LogError(" listener is null on Invoke");
    } else {
      try {
        entry.callback.CallDetached(message, type);
      } catch (const std::exception& e) {
        Dbg::LogException(e);
      } catch (...) {
        Dbg::LogException(std::current_exception());
      }
    }
    // The same serial at the same index means nothing at or before this place was removed. Entries
    // appended at the end do not matter here.
    if (i < list.size() && list[i].serial == serial) continue;
    // A nested send applied removals and the list moved under the walk. Stepping back only when
    // the entry called was removed would skip the next listener when an earlier one went (B
    // removes A, then sends: C missed the message). The walk goes on with the first entry
    // registered after the one called; from 0 the index wraps and the loop's step brings it back.
    const auto next = std::upper_bound(list.begin(), list.end(), serial,
                                       [](uint64_t s, const RegisteredListener& l) { return s < l.serial; });
    // Take serials 4, 7, 9 with 7 just called at index 1. If 4 was removed, the list is 7, 9; the
    // search gives index 1, i becomes 0, and the loop's step leads to 9. Simply going on to index
    // 2 would have skipped it.
    i = static_cast<size_t>(next - list.begin()) - 1;
  }
  --deliveryCount_;
}

// --- awaiting ---

void CoreMessageManager::PollUntil(int32_t timeoutMs, std::function<bool()> done, std::function<void()> finish) {
  struct Poll {
    double deadline;
    std::function<bool()> done;
    std::function<void()> finish;
    // Each posted step holds the shared pointer, which keeps the poll alive between steps. The
    // condition is tested before the clock, so a message that arrived by the last step still
    // counts. The first step runs inside PollUntil itself, so finish may be called before it
    // returns.
    static void Step(const std::shared_ptr<Poll>& p) {
      if (!p->done() && Engine::Time::realtimeSinceStartupAsDouble() < p->deadline) {
        Engine::Runtime::Current().Post([p] { Step(p); });
        return;
      }
      p->finish();
    }
  };
  // Dividing by 1000.0 keeps fractions: 1500 ms gives 1.5 s. A timeout of zero or less finishes at
  // the first step.
  auto poll = std::make_shared<Poll>(
      Poll{Engine::Time::realtimeSinceStartupAsDouble() + timeoutMs / 1000.0, std::move(done), std::move(finish)});
  Poll::Step(poll);
}

Engine::AsyncOperationPtr CoreMessageManager::AwaitAnyTaggedMessage(
    std::optional<std::span<const std::string>> tags, std::span<const std::string> eventNames,
    std::span<const MessageCallback<Message>> callbacks, int32_t timeoutMs) {
  // Checked before anything is registered, so the exception leaves no listeners behind.
  if (callbacks.size() != eventNames.size() || (tags && tags->size() != eventNames.size()))
    throw std::invalid_argument("AwaitAnyTaggedMessage: names, callbacks and tags differ in length");
  // Owns copies of the names, tags and callbacks, because the caller's spans may be gone when a
  // message arrives. The three lists share one index.
  struct Shared {
    std::vector<std::string> names;
    std::vector<std::optional<std::string>> tags;
    std::vector<MessageCallback<Message>> callbacks;
    BusCallback self;
    bool done = false;
    // Removed first, so that a callback that throws still fires only once.
    void OnMessage(Message& message) {
      RemoveAll();
      // Set before the callback runs, so the poll ends even if the callback throws.
      done = true;
      for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == message.EventId()) {
          callbacks[i](message);
          break;
        }
      }
    }
    void RemoveAll() {
      for (size_t i = 0; i < names.size(); ++i) RemoveWrapper(names[i], self, tags[i]);
    }
  };
  auto shared = std::make_shared<Shared>();
  shared->names.assign(eventNames.begin(), eventNames.end());
  shared->callbacks.assign(callbacks.begin(), callbacks.end());
  // Without tags, each name still gets an absent tag, so RemoveAll can index all lists alike and
  // asks for exactly the registration that was added.
  for (size_t i = 0; i < eventNames.size(); ++i) {
    if (tags)
      shared->tags.emplace_back((*tags)[i]);
    else
      shared->tags.emplace_back(std::nullopt);
  }
  // Made without the shared pointer: an object holding a callback that owns it would never be
  // freed. The callbacks handed to Add below do carry the pointer and keep the object alive while
  // registered. Removal relies on SameAs treating both kinds as equal.
  shared->self = BusCallback::Member<Message>(shared.get(), &Shared::OnMessage);
  for (size_t i = 0; i < eventNames.size(); ++i)
    Add(shared->names[i], BusCallback::Member<Message>(shared.get(), &Shared::OnMessage, shared),
        shared->tags[i], false);
  auto op = std::make_shared<Engine::AsyncOperation>();
  // As for the either-forms: on a time-out the wrapper stays on the live bus only.
  PollUntil(timeoutMs, [shared] { return shared->done; }, [op, shared] {
    for (size_t i = 0; i < shared->names.size(); ++i)
      RemoveStaticRegisteredListener(shared->names[i], shared->self, shared->tags[i]);
    // Reached after a message as well as at the time-out; nothing passed here tells the two apart.
    op->Complete();
  });
  return op;
}

// --- queries ---

bool CoreMessageManager::IsDelivering() { return Live() && Live()->deliveryCount_ > 0; }

::MessagePool& CoreMessageManager::MessagePool() {
  // Created at the first call and shared by the whole program, so it does not depend on a live
  // bus.
  static ::MessagePool pool(20);
  return pool;
}

std::string_view CoreMessageManager::GetEventIDName(std::string_view eventId) {
  BuildEventIDNames();
  const auto& names = Statics().eventIDNames;
  auto it = names.find(std::string(eventId));
  // The view points into the names map. It stays valid because names are only ever added, and
  // growth of an unordered_map does not move its elements.
  return it == names.end() ? std::string_view("NULL") : std::string_view(it->second);
}

// A constant named Foo with tag "a" gives "Foo_a". Absent and empty tags both give "Foo_", so the
// text does not distinguish those two registrations.
std::string CoreMessageManager::GetTaggedName(std::string_view eventId, ListenerTag tag) {
  std::string name(GetEventIDName(eventId));
  name += '_';
  if (tag) name.append(*tag);
  return name;
}

void CoreMessageManager::AddEventIDNames(std::span<const std::pair<std::string_view, std::string_view>> pairs) {
  // Run first, so that the built-in constants win over added ones with the same value.
  BuildEventIDNames();
  for (const auto& [name, value] : pairs) Statics().eventIDNames.try_emplace(std::string(value), std::string(name));
}

namespace {
std::string ClassName(const std::type_info* type) {
  return type ? Engine::Demangle(type->name()) : std::string("null");
}
}  // namespace

std::string CoreMessageManager::GetMethodName(const BusCallback& callback) {
  if (!callback) return "null";
  // The empty callback is handled above; here a missing target can only mean a callback not bound
  // to an object.
  if (!callback.target()) return "free function";
  return "method of " + ClassName(callback.targetType());
}

std::string CoreMessageManager::GetTargetName(const BusCallback& callback) {
  if (!callback.target()) return "null";
  if (const Engine::Object* object = callback.targetObject()) return object->name();
  return ClassName(callback.targetType());
}

int32_t CoreMessageManager::GetTargetInstanceID(const BusCallback& callback) {
  // The cast yields null for a null pointer as well as for an engine object that is not a
  // behaviour, so both end in -1.
  const auto* behaviour = dynamic_cast<const Engine::Behaviour*>(callback.targetObject());
  return behaviour && behaviour->gameObject() ? behaviour->gameObject()->GetInstanceID() : -1;
}

size_t CoreMessageManager::ListenerCount(std::string_view eventId) {
  CoreMessageManager* live = Live();
  if (!live) return 0;
  auto it = live->registeredListeners_.find(eventId);
  // Counts the list as it stands: queued additions are not in it yet, and entries queued for
  // removal still are.
  return it == live->registeredListeners_.end() ? 0 : it->second.size();
}

size_t CoreMessageManager::TotalListenerCount() {
  size_t n = 0;
  if (CoreMessageManager* live = Live())
    for (const auto& [id, list] : live->registeredListeners_) n += list.size();
  // A static listener that is also on the live bus has an entry in both places and counts twice.
  for (const auto& [id, list] : Statics().table) n += list.size();
  return n;
}

size_t CoreMessageManager::StaticListenerCount(std::string_view eventId) {
  auto it = Statics().table.find(std::string(eventId));
  return it == Statics().table.end() ? 0 : it->second.size();
}
