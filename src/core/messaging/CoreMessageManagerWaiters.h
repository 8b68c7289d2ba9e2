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
    void OnMessage(T& message) {
      callback(message);
      Remove(eventId, self, tag);
    }
  };
  auto wrapper = std::make_shared<Wrapper>();
  wrapper->callback = callback;
  wrapper->eventId = eventId;
  if (tag) wrapper->tag.emplace(*tag);
  Wrapper* raw = wrapper.get();
  raw->self = BusCallback::Member<T>(raw, &Wrapper::OnMessage);
  Add(eventId, BusCallback::Member<T>(raw, &Wrapper::OnMessage, std::move(wrapper)), tag, false);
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
    bool fired = false;
    void RemoveFirst() { Remove(firstEventId, firstSelf, firstTag); }
    void RemoveSecond() { Remove(secondEventId, secondSelf, secondTag); }
    void OnFirst(A& message) {
      if (fired) return;
      fired = true;
      first(message);
      RemoveFirst();
      RemoveSecond();
    }
    void OnSecond(B& message) {
      if (fired) return;
      fired = true;
      second(message);
      RemoveSecond();
      RemoveFirst();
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
  Add(firstEventId, BusCallback::Member<A>(raw, &Pair::OnFirst, pair), firstTag, false);
  Add(secondEventId, BusCallback::Member<B>(raw, &Pair::OnSecond, pair), secondTag, false);
  if (!timeoutMs) return nullptr;
  auto op = std::make_shared<Engine::AsyncOperation>();
  // On a time-out the wrappers stay: a later message still runs its callback once.
  PollUntil(*timeoutMs, [pair] { return pair->fired; }, [op] { op->Complete(); });
  return op;
}

template <BusMessage T>
std::shared_ptr<MessageAwait<T>> CoreMessageManager::AwaitTagged(ListenerTag tag, int32_t timeoutMs) {
  static_assert(std::is_copy_constructible_v<T>, "an awaited message class must be copyable");
  struct Waiter {
    std::shared_ptr<T> received;
    void OnMessage(T& message) {
      if (!received) received = std::make_shared<T>(static_cast<const T&>(message));
    }
  };
  auto waiter = std::make_shared<Waiter>();
  const std::string eventId(GetTypeName<T>());
  std::optional<std::string> ownTag;
  if (tag) ownTag.emplace(*tag);
  const BusCallback self = BusCallback::Member<T>(waiter.get(), &Waiter::OnMessage);
  Add(eventId, BusCallback::Member<T>(waiter.get(), &Waiter::OnMessage, waiter), tag, false);
  auto op = std::make_shared<MessageAwait<T>>();
  PollUntil(
      timeoutMs, [waiter] { return waiter->received != nullptr; },
      [waiter, op, eventId, ownTag, self] {
        Remove(eventId, self, ownTag);
        op->message_ = waiter->received;
        op->Complete();
      });
  return op;
}
