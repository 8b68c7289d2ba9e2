/*
 * Tests the message bus through its static interface: who receives a send, in what order, and what
 * happens when the set of listeners changes during a delivery. Changes made then are queued and
 * applied at the next send, nested or not, or in MUpdate, and many tests depend on which of these
 * comes first. Listeners added while no bus runs go into a static table that each new bus takes
 * over. Later tests cover messages addressed by type, one-shot listeners, awaits with a time-out
 * and the names used in log lines.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "BusFixture.h"
#include "core/messaging/CoreEventID.h"
#include "engine/Behaviour.h"

namespace {

// The string in the type macro is the name that appears in cast errors; a send without an event id
// travels under such a type name.
class PingMessage : public Message {
  KVRT_TYPE(PingMessage, Message, "Tests.PingMessage")

 public:
  int32_t value = 0;
};

class Outer {
 public:
  // Nested in a class to show that the type name joins outer and inner class with a plus sign. The
  // inherited constructors let a test pass the tag directly.
  class PongMessage : public TaggedMessage {
    KVRT_TYPE(PongMessage, TaggedMessage, "Tests.Outer+PongMessage")

   public:
    using TaggedMessage::TaggedMessage;
  };
};

// A free function cannot capture a local counter, so it counts in a global, which a test has to
// reset before relying on it.
int g_freeCalls = 0;
void FreeListener(Message&) { ++g_freeCalls; }

}  // namespace

TEST_F(BusTest, TagsSelectListenersAndAbsentDiffersFromEmptyOnlyForMatching) {
  StartBus();
  std::vector<std::string> calls;
  // Each callback keeps its own copy of the name but shares the one list of calls.
  auto record = [&](std::string name) { return MessageCallback<Message>([&calls, name](Message&) { calls.push_back(name); }); };
  CoreMessageManager::AddListener("E", record("empty"), "");
  CoreMessageManager::AddListener("E", record("absent"), std::nullopt);
  CoreMessageManager::AddListener("E", record("A"), "A");

  struct Case {
    std::optional<std::string> sendTag;
    std::vector<std::string> expected;
  };
  // Listeners with an empty or an absent tag hear each of these sends. The listener tagged A joins
  // them only when the send carries A, so tag B reaches the same two as an untagged send.
  const Case cases[] = {
      {std::nullopt, {"empty", "absent"}},
      {"A", {"empty", "absent", "A"}},
      {"B", {"empty", "absent"}},
  };
  for (const Case& c : cases) {
    calls.clear();
    if (c.sendTag)
      CoreMessageManager::SendTaggedMessageOld("E", *c.sendTag, {});
    else
      CoreMessageManager::SendMessage("E");
    EXPECT_EQ(calls, c.expected) << (c.sendTag ? *c.sendTag : "untagged");
  }

  // One callback under an absent and under an empty tag: two registrations, no duplicate error.
  Recorder r;
  CoreMessageManager::AddListener("F", {&r, &Recorder::A}, std::nullopt);
  CoreMessageManager::AddListener("F", {&r, &Recorder::A}, "");
  CoreMessageManager::SendMessage("F");
  // Two calls from one method show that both registrations were kept.
  EXPECT_EQ(r.calls.size(), 2u);
  EXPECT_FALSE(t.log().Contains("already exists"));
}

TEST_F(BusTest, ListenersRunInRegistrationOrderAndStampTheEventId) {
  StartBus();
  Recorder r;
  // Registered as C, A, B so that neither the names nor the order of the methods in the class
  // could produce the expected result by chance.
  CoreMessageManager::AddListener("E", {&r, &Recorder::C});
  CoreMessageManager::AddListener("E", {&r, &Recorder::A});
  CoreMessageManager::AddListener("E", {&r, &Recorder::B});
  std::string seen;
  CoreMessageManager::AddListener("Other", [&](Message& m) { seen = m.EventId(); });
  CoreMessageManager::SendMessage("E");
  EXPECT_EQ(r.calls, (std::vector<std::string>{"C", "A", "B"}));
  // One message class travels under any event id.
  PingMessage ping;
  CoreMessageManager::SendMessage("Other", ping);
  EXPECT_EQ(seen, "Other");
  // The sender's own object carries the id after the send, so the message is stamped in place and
  // not on a copy.
  EXPECT_EQ(ping.EventId(), "Other");
}

TEST_F(BusTest, DuplicateRegistrationIsRefusedWithItsError) {
  StartBus();
  Recorder r;
  CoreMessageManager::AddListener(CoreEventID::CoreLoaded, {&r, &Recorder::A});
  CoreMessageManager::AddListener(CoreEventID::CoreLoaded, {&r, &Recorder::A});
  CoreMessageManager::AddListener(CoreEventID::CoreLoaded, {&r, &Recorder::A}, "x");  // another tag: fine
  // The logged name is the event name, an underscore and the tag, which is empty here. The count
  // of one shows that the registration under tag x raised no error.
  EXPECT_EQ(t.log().Count("#Message#  (Error) Unable to add listener for CoreLoaded_ with method  as it already exists",
                          Engine::LogLevel::Error),
            1u);
  CoreMessageManager::SendTaggedMessageOld(CoreEventID::CoreLoaded, "x", {});
  // A send tagged x reaches the untagged registration and the one under x. Had the duplicate been
  // kept, there would be three calls.
  EXPECT_EQ(r.calls.size(), 2u);
}

TEST_F(BusTest, ListenerRemovingItselfRunsOnceAndTheNextStillRuns) {
  StartBus();
  int selfCalls = 0, nextCalls = 0, lastCalls = 0;
  // Declared before it is assigned, so that the lambda can refer to it and pass its own callback
  // to RemoveListener.
  MessageCallback<Message> self;
  // Removes itself, then sends: the nested send applies the removal in the middle of this
  // delivery, so the list shrinks under the running walk.
  self = MessageCallback<Message>([&](Message&) {
    ++selfCalls;
    CoreMessageManager::RemoveListener("E", self);
    CoreMessageManager::SendMessage("Nested");
  });
  CoreMessageManager::AddListener("E", self);
  CoreMessageManager::AddListener("E", [&](Message&) { ++nextCalls; });
  CoreMessageManager::AddListener("E", [&](Message&) { ++lastCalls; });
  CoreMessageManager::SendMessage("E");
  CoreMessageManager::SendMessage("E");
  EXPECT_EQ(selfCalls, 1);
  // Two calls from two sends. When the first entry leaves the list during the walk, the second
  // moves into its place; a walk that simply stepped on would skip it once and give 1.
  EXPECT_EQ(nextCalls, 2);
  EXPECT_EQ(lastCalls, 2);

  // The same without a nested send: the removal waits for the next frame.
  int quietCalls = 0, afterQuiet = 0;
  MessageCallback<Message> quiet;
  quiet = MessageCallback<Message>([&](Message&) {
    ++quietCalls;
    CoreMessageManager::RemoveListener("Q", quiet);
  });
  CoreMessageManager::AddListener("Q", quiet);
  CoreMessageManager::AddListener("Q", [&](Message&) { ++afterQuiet; });
  CoreMessageManager::SendMessage("Q");
  // Still two: the removal asked for during the delivery is queued, and nothing has applied it
  // yet.
  EXPECT_EQ(CoreMessageManager::ListenerCount("Q"), 2u);
  bus().MUpdate();
  EXPECT_EQ(CoreMessageManager::ListenerCount("Q"), 1u);
  CoreMessageManager::SendMessage("Q");
  EXPECT_EQ(quietCalls, 1);
  EXPECT_EQ(afterQuiet, 2);
}

TEST_F(BusTest, ListenerAddedDuringDeliveryJoinsAtTheNextSendOrANestedOne) {
  StartBus();
  int added = 0;
  MessageCallback<Message> late([&](Message&) { ++added; });
  CoreMessageManager::AddListener("E", [&](Message&) {
    // The count guards against adding the callback twice. At the second send the queue has been
    // applied and the count is already 2, so no further registration is made.
    if (added == 0 && CoreMessageManager::ListenerCount("E") == 1) CoreMessageManager::AddListener("E", late);
  });
  CoreMessageManager::SendMessage("E");
  EXPECT_EQ(added, 0);  // queued
  CoreMessageManager::SendMessage("E");
  EXPECT_EQ(added, 1);  // applied at the start of this send

  // A nested send applies the queue at once: the new listener is called in the running delivery.
  int nestedAdded = 0;
  MessageCallback<Message> lateNested([&](Message&) { ++nestedAdded; });
  CoreMessageManager::AddListener("N", [&](Message&) {
    if (nestedAdded == 0) {
      CoreMessageManager::AddListener("N", lateNested);
      // The event needs no listeners of its own; any send applies the queue. The new callback then
      // stands at the end of the list, where the running walk still reaches it.
      CoreMessageManager::SendMessage("Unrelated");
    }
  });
  CoreMessageManager::SendMessage("N");
  EXPECT_EQ(nestedAdded, 1);
}

TEST_F(BusTest, ListenersRegisteredBeforeTheBusJoinItWhenItStarts) {
  Recorder r;
  CoreMessageManager::AddListener(CoreEventID::CoreLoaded, {&r, &Recorder::A});
  CoreMessageManager::AddListener(CoreEventID::CoreLoaded, {&r, &Recorder::A});  // static duplicate
  // The text comes without the "#Message#" prefix that the running bus puts on the same error,
  // which shows that the static table refused the duplicate.
  EXPECT_EQ(t.log().Count("Unable to add listener for CoreLoaded_ with method  as it already exists"), 1u);
  EXPECT_FALSE(t.log().Contains("#Message#"));
  CoreMessageManager::RemoveListener(CoreEventID::CoreLoaded, {&r, &Recorder::A});  // no bus: no effect
  CoreMessageManager::SendMessage(CoreEventID::CoreLoaded);                         // no bus: dropped
  EXPECT_TRUE(r.calls.empty());

  StartBus();
  CoreMessageManager::SendMessage(CoreEventID::CoreLoaded);
  // One call shows three things: the listener joined the bus, the duplicate did not, and the
  // removal without a bus had no effect.
  EXPECT_EQ(r.calls.size(), 1u);

  // The static table brings it back on the next bus, also after a live removal.
  CoreMessageManager::RemoveListener(CoreEventID::CoreLoaded, {&r, &Recorder::A});
  StopBus();
  StartBus();
  CoreMessageManager::SendMessage(CoreEventID::CoreLoaded);
  EXPECT_EQ(r.calls.size(), 2u);

  // A static listener added while a bus runs joins it at once and every later bus; clearing the
  // live listeners leaves the static table alone.
  Recorder s;
  CoreMessageManager::AddStaticListener("S", {&s, &Recorder::B});
  CoreMessageManager::SendMessage("S");
  bus().ClearListeners();
  CoreMessageManager::SendMessage("S");
  // The first send was heard and the one after ClearListeners was not. The next bus brings the
  // listener back and makes it two.
  EXPECT_EQ(s.calls.size(), 1u);
  StopBus();
  StartBus();
  CoreMessageManager::SendMessage("S");
  EXPECT_EQ(s.calls.size(), 2u);
  // The callback is built anew here, so the match is made by method and target and not by the
  // identity of the object passed in.
  CoreMessageManager::RemoveStaticRegisteredListener("S", MessageCallback<Message>(&s, &Recorder::B).erased());
  EXPECT_EQ(CoreMessageManager::StaticListenerCount("S"), 0u);
}

// Three listeners fail, each in its own way: one throws, one expects another message class and one
// has no function. Each failure gives a single log line and the fourth listener still runs.
TEST_F(BusTest, FailingListenersAreLoggedAndDeliveryGoesOn) {
  StartBus();
  int after = 0;
  CoreMessageManager::AddListener("E", [](Message&) { throw std::runtime_error("listener broke"); });
  // A typed listener handed a message of another class.
  CoreMessageManager::AddListener<PingMessage>("E", [](PingMessage&) {});
  CoreMessageManager::AddListener("E", MessageCallback<Message>());  // no function
  CoreMessageManager::AddListener("E", [&](Message&) { ++after; });
  CoreMessageManager::SendMessage("E");
  EXPECT_EQ(after, 1);
  EXPECT_EQ(t.log().Count("listener broke", Engine::LogLevel::Exception), 1u);
  EXPECT_EQ(t.log().Count("Unable to cast object of type 'Message' to type 'Tests.PingMessage'.",
                          Engine::LogLevel::Exception),
            1u);
  EXPECT_EQ(t.log().Count("#Message#  (Error)  listener is null on Invoke", Engine::LogLevel::Error), 1u);
  // The delivery state must be cleared although a listener threw; otherwise later changes would go
  // on being queued as if a delivery were running.
  EXPECT_FALSE(CoreMessageManager::IsDelivering());
}

// A scene object destroyed without removing its listener is never called again; the failed call
// is logged and delivery goes on, and a new object's registration is not taken for it.
TEST_F(BusTest, ListenerOfADestroyedSceneObjectIsNotCalled) {
  struct Hearer : SceneBehaviour {
    // Points to a counter outside the object, so the test can still read it after the object has
    // been destroyed.
    int* heard = nullptr;
    void OnE(Message&) { ++*heard; }
  };
  StartBus();
  int heard = 0, after = 0;
  Hearer* gone = Engine::GameObject::Create("Gone")->AddComponent<Hearer>();
  gone->heard = &heard;
  CoreMessageManager::AddListener("E", {gone, &Hearer::OnE});
  CoreMessageManager::AddListener("E", [&](Message&) { ++after; });
  Engine::Object::DestroyImmediate(gone->gameObject());
  CoreMessageManager::SendMessage("E");
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(t.log().Count("has been destroyed", Engine::LogLevel::Exception), 1u);

  // A new object may be given the memory of the old one, so comparing addresses alone could
  // mistake it for a duplicate.
  Hearer* next = Engine::GameObject::Create("Next")->AddComponent<Hearer>();
  next->heard = &heard;
  CoreMessageManager::AddListener("E", {next, &Hearer::OnE});
  CoreMessageManager::SendMessage("E");
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(t.log().Contains("already exists"));
}

TEST_F(BusTest, RemovalMatchesFunctionTargetAndTag) {
  StartBus();
  Recorder r1, r2;
  // The counter is global and may still hold calls from another test.
  g_freeCalls = 0;
  MessageCallback<Message> lambda([&](Message&) { r2.calls.push_back("lambda"); });
  CoreMessageManager::AddListener("E", {&r1, &Recorder::A});
  // The same method on another object: removing the listener of r1 must leave this one in place.
  CoreMessageManager::AddListener("E", {&r2, &Recorder::A});
  CoreMessageManager::AddListener("E", &FreeListener);
  CoreMessageManager::AddListener("E", lambda, "t");
  CoreMessageManager::RemoveListener("E", {&r1, &Recorder::A});
  CoreMessageManager::RemoveListener("E", &FreeListener);
  CoreMessageManager::RemoveListener("E", lambda);  // wrong tag: stays
  // The method of r2 and the lambda are left. Removing the lambda without its tag did not match
  // its registration under t.
  EXPECT_EQ(CoreMessageManager::ListenerCount("E"), 2u);
  CoreMessageManager::RemoveListener("E", lambda, "t");  // a copy is the same callback
  // Tagged t so that the lambda would be called if its removal had failed; r2 hears it as an
  // untagged listener.
  CoreMessageManager::SendTaggedMessageOld("E", "t", {});
  EXPECT_TRUE(r1.calls.empty());
  EXPECT_EQ(r2.calls, std::vector<std::string>{"A"});
  EXPECT_EQ(g_freeCalls, 0);
}

TEST_F(BusTest, QueuedRemovalOfAListenerAlreadyGoneIsLogged) {
  StartBus();
  Recorder r;
  CoreMessageManager::AddListener("Gone", {&r, &Recorder::A});
  CoreMessageManager::AddListener("E", [&](Message&) {
    // Both removals are made during a delivery and therefore only queued. When the queue is
    // applied, the first takes the listener out and the second finds nothing, which gives the one
    // error.
    CoreMessageManager::RemoveListener("Gone", {&r, &Recorder::A});
    CoreMessageManager::RemoveListener("Gone", {&r, &Recorder::A});
  });
  CoreMessageManager::SendMessage("E");
  bus().MUpdate();
  // The event appears as NULL because "Gone" is not among the core's event names.
  EXPECT_EQ(t.log().Count("#Message#  (Error) Attempted to remove listener that doesn't already exist: NULL_ with method "),
            1u);
  EXPECT_EQ(CoreMessageManager::ListenerCount("Gone"), 0u);
}

TEST_F(BusTest, TypedSendsUseTheFullTypeNameAndTheMessagesTag) {
  StartBus();
  EXPECT_EQ(CoreMessageManager::GetTypeName<Outer::PongMessage>(), "Tests.Outer+PongMessage");
  std::vector<std::string> got;
  struct Listener {
    std::vector<std::string>* got;
    void OnPong(Outer::PongMessage& m) { got->push_back("pong:" + m.GetTag() + "@" + m.EventId()); }
    void OnPing(PingMessage& m) { got->push_back("ping:" + std::to_string(m.value)); }
  } l{&got};
  // No event id is given: the parameter type of the method supplies it. The tag then narrows the
  // listener to messages carrying "me".
  CoreMessageManager::AddListener(&l, &Listener::OnPong, "me");
  CoreMessageManager::AddListener(&l, &Listener::OnPing);
  CoreMessageManager::SendTaggedMessage(Outer::PongMessage("other"));
  CoreMessageManager::SendTaggedMessage(Outer::PongMessage("me"));
  PingMessage ping;
  ping.value = 7;
  CoreMessageManager::SendMessage(ping);
  EXPECT_EQ(got, (std::vector<std::string>{"pong:me@Tests.Outer+PongMessage", "ping:7"}));
  CoreMessageManager::RemoveListener(&l, &Listener::OnPing);
  CoreMessageManager::SendMessage(ping);
  // Unchanged at two, since the ping sent after the removal was not heard.
  EXPECT_EQ(got.size(), 2u);
}

TEST_F(BusTest, OneShotAndEitherListenersFireOnce) {
  StartBus();
  int once = 0;
  CoreMessageManager::OnMessage<PingMessage>([&](PingMessage&) { ++once; });
  PingMessage ping;
  CoreMessageManager::SendMessage(ping);
  CoreMessageManager::SendMessage(ping);
  EXPECT_EQ(once, 1);
  // Zero without a call to MUpdate: the one-shot's removal was queued during the first send and
  // applied by the second.
  EXPECT_EQ(CoreMessageManager::ListenerCount(CoreMessageManager::GetTypeName<PingMessage>()), 0u);

  int tagged = 0;
  CoreMessageManager::OnTaggedMessage<Outer::PongMessage>("x", [&](Outer::PongMessage&) { ++tagged; });
  // A message with another tag neither fires the one-shot nor uses it up.
  CoreMessageManager::SendTaggedMessage(Outer::PongMessage("y"));
  CoreMessageManager::SendTaggedMessage(Outer::PongMessage("x"));
  CoreMessageManager::SendTaggedMessage(Outer::PongMessage("x"));
  EXPECT_EQ(tagged, 1);

  int first = 0, second = 0;
  CoreMessageManager::OnEitherMessage<PingMessage, Outer::PongMessage>([&](PingMessage&) { ++first; },
                                                                      [&](Outer::PongMessage&) { ++second; });
  CoreMessageManager::SendMessage(ping);
  CoreMessageManager::SendMessage(Outer::PongMessage());
  CoreMessageManager::SendMessage(ping);
  EXPECT_EQ(first, 1);
  // The first ping settles the pair, so the pong sent after it finds its half already withdrawn.
  EXPECT_EQ(second, 0);
  bus().MUpdate();
  EXPECT_EQ(CoreMessageManager::ListenerCount(CoreMessageManager::GetTypeName<Outer::PongMessage>()), 0u);
}

// Every one-shot form whose callback throws: it removes itself before calling, so it runs once.
TEST_F(BusTest, ThrowingOneShotListenersFireOnce) {
  StartBus();
  int calls = 0;
  // Takes any message type, so the one lambda can serve the typed forms and also the one that
  // wants a plain Message.
  auto boom = [&calls](auto&) {
    ++calls;
    throw std::runtime_error("one-shot failed");
  };
  const std::vector<std::pair<std::string, std::function<void()>>> forms{
      {"OnMessage", [&] { CoreMessageManager::OnMessage<PingMessage>(boom); }},
      {"OnEitherMessage",
       [&] { CoreMessageManager::OnEitherMessage<PingMessage, Outer::PongMessage>(boom, boom); }},
      {"AwaitEitherMessage",
       [&] { CoreMessageManager::AwaitEitherMessage<PingMessage, Outer::PongMessage>(boom, boom, 1000); }},
      {"AwaitAnyMessage",
       [&] {
         const std::vector<std::string> names{std::string(CoreMessageManager::GetTypeName<PingMessage>())};
         const std::vector<MessageCallback<Message>> callbacks{boom};
         CoreMessageManager::AwaitAnyMessage(names, callbacks, 1000);
       }},
  };
  for (const auto& [name, registerIt] : forms) {
    SCOPED_TRACE(name);
    calls = 0;
    // Cleared for each form, so the exception count below belongs to that form alone.
    t.log().Clear();
    registerIt();
    PingMessage ping;
    // If a wrapper removed itself after calling the callback, the exception would skip the removal
    // and the count would reach 3.
    for (int i = 0; i < 3; ++i) CoreMessageManager::SendMessage(ping);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t.log().Count("one-shot failed", Engine::LogLevel::Exception), 1u);
    bus().MUpdate();
    EXPECT_EQ(CoreMessageManager::ListenerCount(CoreMessageManager::GetTypeName<PingMessage>()), 0u);
  }
}

// Wrappers registered before any bus leave the static table when they fire or time out.
TEST_F(BusTest, OneShotsAndAwaitsRegisteredBeforeTheBusLeaveTheStaticTable) {
  int once = 0;
  CoreMessageManager::OnMessage<PingMessage>([&](PingMessage&) { ++once; });
  int either = 0;
  CoreMessageManager::OnEitherMessage<PingMessage, Outer::PongMessage>([&](PingMessage&) { ++either; },
                                                                      [&](Outer::PongMessage&) { ++either; });
  PingMessage ping;
  // The first bus fires the wrappers. The second is there to show that the static table does not
  // hand them on again, so both counts stay at 1.
  for (int bus = 0; bus < 2; ++bus) {
    SCOPED_TRACE(bus);
    StartBus();
    CoreMessageManager::SendMessage(ping);
    CoreMessageManager::SendMessage(Outer::PongMessage());
    StopBus();
  }
  EXPECT_EQ(once, 1);
  EXPECT_EQ(either, 1);
  EXPECT_EQ(CoreMessageManager::TotalListenerCount(), 0u);

  // An await that times out before any bus starts is not taken in by a later one.
  auto timedOut = CoreMessageManager::AwaitMessage<PingMessage>(50);
  // No bus is running here, so the time-out must be driven without one.
  ASSERT_TRUE(t.rt().RunUntil([&] { return timedOut->isDone(); }, 60));
  EXPECT_EQ(CoreMessageManager::StaticListenerCount(CoreMessageManager::GetTypeName<PingMessage>()), 0u);
  StartBus();
  EXPECT_EQ(CoreMessageManager::ListenerCount(CoreMessageManager::GetTypeName<PingMessage>()), 0u);
}

class DiagnosedBehaviour : public Engine::Behaviour {
  KVRT_TYPE(DiagnosedBehaviour, Engine::Behaviour, "Tests.DiagnosedBehaviour")

 public:
  void OnPing(Message&) {}
};

// Compares three kinds of target: a behaviour, which answers with the name and id of its game
// object; a plain object, which answers with its class name; and a free function, which has no
// target.
TEST_F(BusTest, DiagnosticsNameTheCallbacksTarget) {
  auto* go = Engine::GameObject::Create("Listener object");
  auto* behaviour = go->AddComponent<DiagnosedBehaviour>();
  Recorder plain;
  const BusCallback ofBehaviour = MessageCallback<Message>(behaviour, &DiagnosedBehaviour::OnPing).erased();
  const BusCallback ofPlain = MessageCallback<Message>(&plain, &Recorder::A).erased();
  const BusCallback free = MessageCallback<Message>(&FreeListener).erased();
  EXPECT_EQ(CoreMessageManager::GetTargetName(ofBehaviour), "Listener object");
  EXPECT_EQ(CoreMessageManager::GetTargetName(ofPlain), "Recorder");
  EXPECT_EQ(CoreMessageManager::GetTargetName(free), "null");
  EXPECT_EQ(CoreMessageManager::GetTargetInstanceID(ofBehaviour), go->GetInstanceID());
  // A plain object has no instance id, so -1 stands for none.
  EXPECT_EQ(CoreMessageManager::GetTargetInstanceID(ofPlain), -1);
  EXPECT_EQ(CoreMessageManager::GetMethodName(ofPlain), "method of Recorder");
  EXPECT_EQ(CoreMessageManager::GetMethodName(free), "free function");
  EXPECT_EQ(CoreMessageManager::GetFullActionName(ofPlain), "not_sure");
  Engine::Object::DestroyImmediate(go);
  EXPECT_EQ(CoreMessageManager::GetTargetInstanceID(ofBehaviour), -1);  // gone
}

TEST_F(BusTest, AwaitCompletesWithACopyOfTheMessageOrNoneAtTheTimeOut) {
  StartBus();
  auto timedOut = CoreMessageManager::AwaitMessage<PingMessage>(100);
  EXPECT_FALSE(timedOut->isDone());
  const double start = Engine::Time::realtimeSinceStartupAsDouble();
  ASSERT_TRUE(t.rt().RunUntil([&] { return timedOut->isDone(); }, 60));
  const double waited = Engine::Time::realtimeSinceStartupAsDouble() - start;
  EXPECT_GE(waited, 0.1);
  // The wait must last the full 0.1 s and may run over by up to two frames at 60 per second, so it
  // ends before about 0.133 s.
  EXPECT_LT(waited, 0.1 + 2.0 / 60);
  EXPECT_EQ(timedOut->message(), nullptr);
  EXPECT_EQ(CoreMessageManager::ListenerCount(CoreMessageManager::GetTypeName<PingMessage>()), 0u);

  // The messages sent to this await are temporaries that are gone after the send, so the tag read
  // at the end must come from a copy.
  auto got = CoreMessageManager::AwaitTaggedMessage<Outer::PongMessage>("me", 1000);
  t.Frames(2);
  CoreMessageManager::SendTaggedMessage(Outer::PongMessage("not me"));
  CoreMessageManager::SendTaggedMessage(Outer::PongMessage("me"));
  ASSERT_TRUE(t.rt().RunUntil([&] { return got->isDone(); }, 5));
  ASSERT_NE(got->message(), nullptr);
  EXPECT_EQ(got->message()->GetTag(), "me");

  // Either: the callback that fired completes it; after a time-out a late message still runs once.
  int a = 0, b = 0;
  auto either = CoreMessageManager::AwaitEitherMessage<PingMessage, Outer::PongMessage>(
      [&](PingMessage&) { ++a; }, [&](Outer::PongMessage&) { ++b; }, 50);
  ASSERT_TRUE(t.rt().RunUntil([&] { return either->isDone(); }, 60));
  PingMessage ping;
  CoreMessageManager::SendMessage(ping);
  CoreMessageManager::SendMessage(Outer::PongMessage());
  // The ping arrives after the time-out and still runs its callback, which also withdraws the
  // other half. The pong then finds nothing, so the sum is 1 and not 2.
  EXPECT_EQ(a + b, 1);

  // Any: the callback of the name that arrived.
  std::string which;
  const std::vector<std::string> names{"One", "Two"};
  // Names and callbacks are paired by position: "Two" is the second name and runs the second
  // callback.
  const std::vector<MessageCallback<Message>> callbacks{[&](Message&) { which = "one"; },
                                                        [&](Message&) { which = "two"; }};
  auto any = CoreMessageManager::AwaitAnyMessage(names, callbacks, 1000);
  CoreMessageManager::SendMessage("Two");
  ASSERT_TRUE(t.rt().RunUntil([&] { return any->isDone(); }, 5));
  EXPECT_EQ(which, "two");
  bus().MUpdate();
  // The name that did not arrive loses its listener too once the queued removals are applied.
  EXPECT_EQ(CoreMessageManager::ListenerCount("One"), 0u);
}

TEST(BusNames, TaggedNamesComeFromTheCoreVocabulary) {
  EXPECT_EQ(CoreMessageManager::GetTaggedName("CoreLoaded", "x"), "CoreLoaded_x");
  // The result uses the vocabulary's own text for the event, which here differs from the name
  // passed in. An empty tag still leaves the underscore, and an unknown event becomes NULL.
  EXPECT_EQ(CoreMessageManager::GetTaggedName("LoadingScreenOpen", ""), "LoadingScreenOpened_");
  EXPECT_EQ(CoreMessageManager::GetTaggedName("NoSuchEvent", "x"), "NULL_x");
  // A change to the number of core events has to be matched here.
  EXPECT_EQ(CoreEventID::All().size(), 20u);
}
