/*
 * Builds listeners that take themselves off the bus. Each function puts its state in a shared
 * object and registers a callback that owns it. The state also keeps a BusCallback without an
 * owner: it equals the registered one, because SameAs ignores ownership, so it can name the entry
 * to remove. If it owned the state, the state would keep itself alive. Event ids and tags are
 * copied into the state because removal happens after the caller's views may be gone. Either with
 * a time-out and AwaitTagged also poll that state to complete an operation.
 */
#pragma once
// One-shot and awaiting listeners of CoreMessageManager (included by its header).

template <BusMessage T>
MessageCallback<T> CoreMessageManager::Once(std::string_view eventId, ListenerTag tag,
                                            MessageCallback<T> callback) {
  struct Wrapper {
    MessageCallback<T> callback;
    std::string eventId;
    std::optional<std::string> tag;
    BusCallback self;
    // Removed first, so that a callback that throws still fires only once.
    void OnMessage(T& message) {
      RemoveWrapper(eventId, self, tag);
      callback(message);
    }
  };
  auto wrapper = std::make_shared<Wrapper>();
  wrapper->callback = callback;
  wrapper->eventId = eventId;
  if (tag) wrapper->tag.emplace(*tag);
  Wrapper* raw = wrapper.get();
  raw->self = BusCallback::Member<T>(raw, &Wrapper::OnMessage);
  // The registration takes the only owner, so the callback is built from raw, not from the moved
  // pointer. Removal can release the wrapper, so OnMessage relies on being called through a copy
  // that holds it, as CallDetached does.
  Add(eventId, BusCallback::Member<T>(raw, &Wrapper::OnMessage, std::move(wrapper)), tag, false);
  // This is the caller's own callback; under SameAs it differs from the registered wrapper, whose
  // target is raw.
  return callback;
}

template <BusMessage A, BusMessage B>
Engine::AsyncOperationPtr CoreMessageManager::Either(std::string_view firstEventId, ListenerTag firstTag,
                                                     MessageCallback<A> first, std::string_view secondEventId,
                                                     ListenerTag secondTag, MessageCallback<B> second,
                                                     std::optional<int32_t> timeoutMs) {
  struct Pair {
    MessageCallback<A> first;
    MessageCallback<B> second;
    std::string firstEventId, secondEventId;
    std::optional<std::string> firstTag, secondTag;
    BusCallback firstSelf, secondSelf;
    // Set before the removals and the callback, so a nested send of the other event from inside a
    // callback is ignored. The time-out poll reads it too.
    bool fired = false;
    void RemoveFirst() { RemoveWrapper(firstEventId, firstSelf, firstTag); }
    void RemoveSecond() { RemoveWrapper(secondEventId, secondSelf, secondTag); }
    void OnFirst(A& message) {
      if (fired) return;
      fired = true;
      RemoveFirst();
      RemoveSecond();
      first(message);
    }
    void OnSecond(B& message) {
      if (fired) return;
      fired = true;
      RemoveSecond();
      RemoveFirst();
      second(message);
    }
  };
  auto pair = std::make_shared<Pair>();
  pair->first = std::move(first);
  pair->second = std::move(second);
  pair->firstEventId = firstEventId;
  pair->secondEventId = secondEventId;
  if (firstTag) pair->firstTag.emplace(*firstTag);
  if (secondTag) pair->secondTag.emplace(*secondTag);
  Pair* raw = pair.get();
  raw->firstSelf = BusCallback::Member<A>(raw, &Pair::OnFirst);
  raw->secondSelf = BusCallback::Member<B>(raw, &Pair::OnSecond);
  // Both registrations share ownership of the pair, so dropping one leaves the other's target
  // alive.
  Add(firstEventId, BusCallback::Member<A>(raw, &Pair::OnFirst, pair), firstTag, false);
  Add(secondEventId, BusCallback::Member<B>(raw, &Pair::OnSecond, pair), secondTag, false);
  // Without a time-out nothing is polled and the caller gets a null operation, though both
  // listeners are registered.
  if (!timeoutMs) return nullptr;
  auto op = std::make_shared<Engine::AsyncOperation>();
  // On a time-out the wrappers stay on the live bus (a later message still runs its callback
  // once) but leave the static table, so that no later bus takes them in.
  PollUntil(*timeoutMs, [pair] { return pair->fired; }, [op, pair] {
    RemoveStaticRegisteredListener(pair->firstEventId, pair->firstSelf, pair->firstTag);
    RemoveStaticRegisteredListener(pair->secondEventId, pair->secondSelf, pair->secondTag);
    op->Complete();
  });
  return op;
}

template <BusMessage T>
std::shared_ptr<MessageAwait<T>> CoreMessageManager::AwaitTagged(ListenerTag tag, int32_t timeoutMs) {
  static_assert(std::is_copy_constructible_v<T>, "an awaited message class must be copyable");
  struct Waiter {
    std::shared_ptr<T> received;
    std::string eventId;
    std::optional<std::string> tag;
    BusCallback self;
    void OnMessage(T& message) {
      if (received) return;
      RemoveWrapper(eventId, self, tag);
      // Copied because the result is read after delivery ends. A message of a class derived from T
      // is accepted too, but only its T part is kept.
      received = std::make_shared<T>(static_cast<const T&>(message));
    }
  };
  auto waiter = std::make_shared<Waiter>();
  waiter->eventId = GetTypeName<T>();
  if (tag) waiter->tag.emplace(*tag);
  waiter->self = BusCallback::Member<T>(waiter.get(), &Waiter::OnMessage);
  Add(waiter->eventId, BusCallback::Member<T>(waiter.get(), &Waiter::OnMessage, waiter), tag, false);
  auto op = std::make_shared<MessageAwait<T>>();
  PollUntil(
      timeoutMs, [waiter] { return waiter->received != nullptr; },
      [waiter, op] {
        // Matters when no message came, since OnMessage has already removed the entry otherwise.
        // In that case message_ becomes null.
        RemoveWrapper(waiter->eventId, waiter->self, waiter->tag);
        op->message_ = waiter->received;
        op->Complete();
      });
  return op;
}
