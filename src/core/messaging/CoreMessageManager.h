#pragma once
// The message bus. Listeners register a callback for an event id and an optional tag; a send
// stamps the message with its event id and calls every matching listener at once, in
// registration order, then returns the message to its pool. All operations are static and reach
// the live manager; without one, additions wait in a static table (added when a bus starts),
// removals and sends do nothing. Listener changes made during a delivery are queued and applied
// at the start of the next send (also one nested in the delivery) or in the next frame.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/CoreManagerBase.h"
#include "core/messaging/Message.h"
#include "core/messaging/MessageCallback.h"
#include "core/messaging/MessagePool.h"
#include "engine/AsyncOperation.h"

// A listener's tag: absent (nullopt) or a text; absent and empty both mean "any tag" at delivery
// but are different registrations.
using ListenerTag = std::optional<std::string_view>;

template <class T>
concept BusMessage = std::derived_from<T, IMessage>;
template <class T>
concept TaggedBusMessage = BusMessage<T> && std::derived_from<T, ITaggedMessage>;

// An await that completes with the first matching message (a copy of it), or none at the
// time-out.
template <class T>
class MessageAwait : public Engine::AsyncOperation {
 public:
  const std::shared_ptr<T>& message() const { return message_; }

 private:
  friend class CoreMessageManager;
  std::shared_ptr<T> message_;
};

class CoreMessageManager : public CoreManagerBase<CoreMessageManager> {
  KVRT_TYPE(CoreMessageManager, CoreManagerBase<CoreMessageManager>, "CoreMessageManager")

 public:
  // One registration.
  struct RegisteredListener {
    std::string eventID;
    std::optional<std::string> tag;
    BusCallback callback;
    uint64_t serial = 0;   // identity of this entry
    uint64_t tagHash = 0;  // of a non-empty tag, set when the entry joins the live bus
    bool anyTag = true;    // no tag or an empty one: called at every send of its event id

    bool SameListener(const RegisteredListener& other) const;
    const std::string& GetTaggedName() const;

   private:
    mutable std::optional<std::string> taggedEventName_;
  };

  CoreMessageManager();
  // A copy (made from the manager's template) starts with no listeners.
  CoreMessageManager(const CoreMessageManager& other);
  ~CoreMessageManager() override;

  // --- manager operations ---
  // Takes in the static table and installs the start-up code's sends.
  void Init() override;
  // Applies queued listener changes once no delivery runs.
  void MUpdate() override;
  void ClearListeners();
  // Takes one registration out of the static table.
  static void RemoveStaticRegisteredListener(std::string_view eventId, const BusCallback& callback,
                                             ListenerTag tag = "");
  // Empties the static table; run once when the application starts.
  static void FastPlayModeReset();

  // --- registration ---
  static void AddListener(std::string_view eventId, MessageCallback<Message> callback, ListenerTag tag = "") {
    Add(eventId, callback.erased(), tag, false);
  }
  template <BusMessage T>
  static void AddListener(MessageCallback<T> callback, ListenerTag tag = "") {
    Add(GetTypeName<T>(), callback.erased(), tag, false);
  }
  template <BusMessage T>
  static void AddListener(std::string_view eventId, MessageCallback<T> callback, ListenerTag tag = "") {
    Add(eventId, callback.erased(), tag, false);
  }
  template <class C, BusMessage T>
  static void AddListener(C* object, void (C::*fn)(T&), ListenerTag tag = "") {
    AddListener<T>(MessageCallback<T>(object, fn), tag);
  }
  template <class C, BusMessage T>
  static void AddListener(std::string_view eventId, C* object, void (C::*fn)(T&), ListenerTag tag = "") {
    AddListener<T>(eventId, MessageCallback<T>(object, fn), tag);
  }

  static void AddStaticListener(std::string_view eventId, MessageCallback<Message> callback,
                                ListenerTag tag = "") {
    Add(eventId, callback.erased(), tag, true);
  }
  template <BusMessage T>
  static void AddStaticListener(MessageCallback<T> callback, ListenerTag tag = "") {
    Add(GetTypeName<T>(), callback.erased(), tag, true);
  }
  template <BusMessage T>
  static void AddStaticListener(std::string_view eventId, MessageCallback<T> callback, ListenerTag tag = "") {
    Add(eventId, callback.erased(), tag, true);
  }

  static void RemoveListener(std::string_view eventId, MessageCallback<Message> callback, ListenerTag tag = "") {
    Remove(eventId, callback.erased(), tag);
  }
  template <BusMessage T>
  static void RemoveListener(MessageCallback<T> callback, ListenerTag tag = "") {
    Remove(GetTypeName<T>(), callback.erased(), tag);
  }
  template <BusMessage T>
  static void RemoveListener(std::string_view eventId, MessageCallback<T> callback, ListenerTag tag = "") {
    Remove(eventId, callback.erased(), tag);
  }
  template <class C, BusMessage T>
  static void RemoveListener(C* object, void (C::*fn)(T&), ListenerTag tag = "") {
    RemoveListener<T>(MessageCallback<T>(object, fn), tag);
  }
  template <class C, BusMessage T>
  static void RemoveListener(std::string_view eventId, C* object, void (C::*fn)(T&), ListenerTag tag = "") {
    RemoveListener<T>(eventId, MessageCallback<T>(object, fn), tag);
  }
  // Adds the listener when `on`, else removes it: one list serves a start and its stop.
  template <class C, BusMessage T>
  static void SetListener(bool on, std::string_view eventId, C* object, void (C::*fn)(T&), ListenerTag tag = "") {
    if (on) AddListener(eventId, object, fn, tag);
    else RemoveListener(eventId, object, fn, tag);
  }

  // --- sending ---
  static void SendMessage(std::string_view eventId);
  static void SendMessageOld(std::string_view eventId, std::initializer_list<MessageParam> params) {
    SendMessageOld(eventId, std::span<const MessageParam>(params.begin(), params.size()));
  }
  static void SendMessageOld(std::string_view eventId, std::span<const MessageParam> params);
  static void SendTaggedMessageOld(std::string_view eventId, std::string_view tag,
                                   std::initializer_list<MessageParam> params) {
    SendTaggedMessageOld(eventId, tag, std::span<const MessageParam>(params.begin(), params.size()));
  }
  static void SendTaggedMessageOld(std::string_view eventId, std::string_view tag,
                                   std::span<const MessageParam> params);

  // Typed sends: the event id is the static type's name unless given. The message is lent to
  // the listeners for the call only.
  template <class M>
    requires BusMessage<std::remove_cvref_t<M>>
  static void SendMessage(M&& message) {
    Send(GetTypeName<std::remove_cvref_t<M>>(), {}, message);
  }
  template <class M>
    requires BusMessage<std::remove_cvref_t<M>>
  static void SendMessage(std::string_view eventId, M&& message) {
    Send(eventId, {}, message);
  }
  template <class M>
    requires TaggedBusMessage<std::remove_cvref_t<M>>
  static void SendTaggedMessage(M&& message) {
    Send(GetTypeName<std::remove_cvref_t<M>>(), message.GetTag(), message);
  }
  template <class M>
    requires TaggedBusMessage<std::remove_cvref_t<M>>
  static void SendTaggedMessage(std::string_view eventId, M&& message) {
    Send(eventId, message.GetTag(), message);
  }

  // Pooled sends: the message leaves its holder for the bus, which returns it to its pool after
  // the delivery. An empty holder (already sent) is refused with an error.
  template <TaggedBusMessage T>
  static void SendTaggedMessage(PooledMessagePtr<T> message) {
    SendTaggedMessage(GetTypeName<T>(), std::move(message));
  }
  template <TaggedBusMessage T>
  static void SendTaggedMessage(std::string_view eventId, PooledMessagePtr<T> message) {
    if (!message) {
      RefuseEmptySend(eventId);
      return;
    }
    T* sent = message.Release();
    Send(eventId, sent->GetTag(), *sent);
  }

  // --- one-shot listeners: called once, then removed; they return the callback given ---
  template <BusMessage T>
  static MessageCallback<T> OnMessage(MessageCallback<T> callback) {
    return Once<T>(GetTypeName<T>(), std::nullopt, std::move(callback));
  }
  template <BusMessage T>
  static MessageCallback<T> OnTaggedMessage(std::string_view tag, MessageCallback<T> callback) {
    return Once<T>(GetTypeName<T>(), tag, std::move(callback));
  }
  template <BusMessage T>
  static MessageCallback<T> OnMessageWithEventID(std::string_view eventId, MessageCallback<T> callback) {
    return Once<T>(eventId, std::nullopt, std::move(callback));
  }
  template <BusMessage T>
  static MessageCallback<T> OnMessageWithEventID(std::string_view eventId, std::string_view tag,
                                                 MessageCallback<T> callback) {
    return Once<T>(eventId, tag, std::move(callback));
  }
  // Two one-shot listeners of which only the first to fire calls its callback; both are removed.
  template <BusMessage A, BusMessage B>
  static void OnEitherMessage(MessageCallback<A> first, MessageCallback<B> second) {
    Either<A, B>(GetTypeName<A>(), std::nullopt, std::move(first), GetTypeName<B>(), std::nullopt,
                 std::move(second));
  }
  template <BusMessage A, BusMessage B>
  static void OnEitherTaggedMessage(std::string_view firstTag, MessageCallback<A> first,
                                    std::string_view secondTag, MessageCallback<B> second) {
    Either<A, B>(GetTypeName<A>(), firstTag, std::move(first), GetTypeName<B>(), secondTag, std::move(second));
  }
  template <BusMessage A, BusMessage B>
  static void OnEitherMessageWithEventID(std::string_view firstEventId, MessageCallback<A> first,
                                         std::string_view secondEventId, MessageCallback<B> second) {
    Either<A, B>(firstEventId, std::nullopt, std::move(first), secondEventId, std::nullopt, std::move(second));
  }
  template <BusMessage A, BusMessage B>
  static void OnEitherTaggedMessageWithEventID(std::string_view firstEventId, std::string_view firstTag,
                                               MessageCallback<A> first, std::string_view secondEventId,
                                               std::string_view secondTag, MessageCallback<B> second) {
    Either<A, B>(firstEventId, firstTag, std::move(first), secondEventId, secondTag, std::move(second));
  }

  // --- awaiting: complete later on the main thread, looking again every frame ---
  static constexpr int32_t kDefaultAwaitTimeoutMs = 10000;

  template <BusMessage T>
  static std::shared_ptr<MessageAwait<T>> AwaitMessage(int32_t timeoutMs = kDefaultAwaitTimeoutMs) {
    return AwaitTagged<T>(std::nullopt, timeoutMs);
  }
  template <BusMessage T>
  static std::shared_ptr<MessageAwait<T>> AwaitTaggedMessage(std::string_view tag,
                                                             int32_t timeoutMs = kDefaultAwaitTimeoutMs) {
    return AwaitTagged<T>(tag, timeoutMs);
  }
  template <BusMessage A, BusMessage B>
  static Engine::AsyncOperationPtr AwaitEitherMessage(MessageCallback<A> first, MessageCallback<B> second,
                                                      int32_t timeoutMs = kDefaultAwaitTimeoutMs) {
    return Either<A, B>(GetTypeName<A>(), std::nullopt, std::move(first), GetTypeName<B>(), std::nullopt,
                        std::move(second), timeoutMs);
  }
  template <BusMessage A, BusMessage B>
  static Engine::AsyncOperationPtr AwaitEitherTaggedMessage(std::string_view firstTag, MessageCallback<A> first,
                                                            std::string_view secondTag, MessageCallback<B> second,
                                                            int32_t timeoutMs = kDefaultAwaitTimeoutMs) {
    return Either<A, B>(GetTypeName<A>(), firstTag, std::move(first), GetTypeName<B>(), secondTag,
                        std::move(second), timeoutMs);
  }
  // Names, callbacks and tags (when given) are parallel lists; unequal lengths throw
  // std::invalid_argument.
  static Engine::AsyncOperationPtr AwaitAnyMessage(std::span<const std::string> eventNames,
                                                   std::span<const MessageCallback<Message>> callbacks,
                                                   int32_t timeoutMs = kDefaultAwaitTimeoutMs) {
    return AwaitAnyTaggedMessage(std::nullopt, eventNames, callbacks, timeoutMs);
  }
  static Engine::AsyncOperationPtr AwaitAnyTaggedMessage(std::optional<std::span<const std::string>> tags,
                                                         std::span<const std::string> eventNames,
                                                         std::span<const MessageCallback<Message>> callbacks,
                                                         int32_t timeoutMs = kDefaultAwaitTimeoutMs);

  // --- queries ---
  static bool IsDelivering();
  static ::MessagePool& MessagePool();
  template <BusMessage T>
  static std::string_view GetTypeName() {
    return T::StaticType().fullName;
  }
  // The name of the constant that defines an event id, or "NULL".
  static std::string_view GetEventIDName(std::string_view eventId);
  static std::string GetTaggedName(std::string_view eventId, ListenerTag tag);
  // Adds a vocabulary's constants to the diagnostic names (the first constant seen for a value
  // wins).
  static void AddEventIDNames(std::span<const std::pair<std::string_view, std::string_view>> nameValuePairs);

  // Diagnostics of a callback (nothing in the program calls them). C++ keeps no function names:
  // the method name is the kind of callback and its target's class.
  static std::string GetMethodName(const BusCallback& callback);
  // The target's object name when it is an engine object, else its class; "null" without one.
  static std::string GetTargetName(const BusCallback& callback);
  // The instance id of the scene object whose behaviour is the target, else -1.
  static int32_t GetTargetInstanceID(const BusCallback& callback);
  static std::string_view GetFullActionName(const BusCallback& /*callback*/) { return "not_sure"; }

  // Live listeners of an event id (0 when none or no bus), and static-table entries.
  static size_t ListenerCount(std::string_view eventId);
  // Every registration: the live bus's and those waiting in the static table.
  static size_t TotalListenerCount();
  static size_t StaticListenerCount(std::string_view eventId);

 private:
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using ListenerMap =
      std::unordered_map<std::string, std::vector<RegisteredListener>, StringHash, std::equal_to<>>;

  static CoreMessageManager* Live();
  static void Add(std::string_view eventId, const BusCallback& callback, ListenerTag tag, bool isStatic);
  static void Remove(std::string_view eventId, const BusCallback& callback, ListenerTag tag);
  // A one-shot or await wrapper leaves the live bus and the static table (where it waits when it
  // was registered before any bus).
  static void RemoveWrapper(std::string_view eventId, const BusCallback& callback, ListenerTag tag);
  static void Send(std::string_view eventId, std::string_view tag, IMessage& message);
  static void RefuseEmptySend(std::string_view eventId);
  static RegisteredListener MakeListener(std::string_view eventId, const BusCallback& callback, ListenerTag tag);
  static RegisteredListener* Find(ListenerMap& map, const RegisteredListener& listener);
  static bool AddToStaticTable(const RegisteredListener& listener);
  static void DuplicateError(const RegisteredListener& listener, bool managerLog);

  void AddRegisteredListener(RegisteredListener listener);
  bool RemoveOne(const RegisteredListener& listener);
  void HandleListenerQueues();
  void Deliver(std::string_view tag, IMessage& message, std::vector<RegisteredListener>& list);
  // A tag's hash: a delivery compares the texts only of the tags whose hash matches the sent one.
  static uint64_t TagHash(std::string_view tag);
  void Deinit() override;
  void MOnDestroy() override;
  void UninstallSeam();

  template <BusMessage T>
  static MessageCallback<T> Once(std::string_view eventId, ListenerTag tag, MessageCallback<T> callback);
  template <BusMessage A, BusMessage B>
  static Engine::AsyncOperationPtr Either(std::string_view firstEventId, ListenerTag firstTag,
                                          MessageCallback<A> first, std::string_view secondEventId,
                                          ListenerTag secondTag, MessageCallback<B> second,
                                          std::optional<int32_t> timeoutMs = std::nullopt);
  template <BusMessage T>
  static std::shared_ptr<MessageAwait<T>> AwaitTagged(ListenerTag tag, int32_t timeoutMs);
  // Calls `poll` now and then once per frame until it answers true or the deadline passes;
  // then `finish`.
  static void PollUntil(int32_t timeoutMs, std::function<bool()> done, std::function<void()> finish);

  ListenerMap registeredListeners_;
  // The entry of the last event id sent: entries are never erased and keep their place when the
  // map grows, and a send of the same id again skips the hash.
  ListenerMap::value_type* lastSent_ = nullptr;
  std::vector<RegisteredListener> listenersToRegister_;
  std::vector<RegisteredListener> listenersToUnregister_;
  int32_t deliveryCount_ = 0;
};

#include "core/messaging/CoreMessageManagerWaiters.h"
