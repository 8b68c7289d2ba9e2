#include <gtest/gtest.h>

#include "BusFixture.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessages.h"
#include "core/messaging/MessagePool.h"
#include "core/messaging/WindowMessages.h"
#include "ui/framework/UI_Window.h"
#include "engine/GameObject.h"

namespace {

enum class Colour : int32_t { Red = 0, Green = 4 };

TEST(MessageParamTest, ReadBackWithDotNetStyleConversions) {
  TestRuntime t;
  int32_t object = 3;
  const Message m("Ev", {"int", 5, "text", "42", "bool", true, "half", 2.5, "colour", Colour::Green, "colourNumber", 4,
                         "ptr", &object, "none", nullptr, "word", "abc", "big", int64_t{1} << 40});
  EXPECT_EQ(m.GetParam<int32_t>("int"), 5);
  EXPECT_EQ(m.GetParam<std::string>("int"), "5");
  EXPECT_EQ(m.GetParam<int32_t>("text"), 42);
  EXPECT_EQ(m.GetParam<double>("text"), 42.0);
  EXPECT_TRUE(m.GetParam<bool>("bool"));
  EXPECT_EQ(m.GetParam<int32_t>("bool"), 1);
  EXPECT_EQ(m.GetParam<std::string>("bool"), "True");
  EXPECT_EQ(m.GetParam<int32_t>("half"), 2);  // half to even
  EXPECT_EQ(m.GetParam<float>("half"), 2.5f);
  EXPECT_EQ(m.GetParam<Colour>("colour"), Colour::Green);
  EXPECT_EQ(m.GetParam<Colour>("colourNumber"), Colour::Green);
  EXPECT_EQ(m.GetParam<int32_t>("colour"), 4);
  EXPECT_EQ(m.GetParam<int32_t*>("ptr"), &object);
  EXPECT_EQ(m.GetParam<int32_t*>("none"), nullptr);
  EXPECT_EQ(m.GetParam<std::string>("none"), "");
  EXPECT_EQ(t.log().Lines().size(), 0u) << t.log().Dump();

  // Missing: default and the error naming parameter and event id.
  EXPECT_EQ(m.GetParam<int32_t>("nope"), 0);
  EXPECT_EQ(t.log().Count("#MessageDispatcher# EventParam missing: nope in message Ev", Engine::LogLevel::Error), 1u);
  // Cannot be cast: logged, default.
  EXPECT_EQ(m.GetParam<int32_t>("ptr"), 0);
  EXPECT_EQ(m.GetParam<std::string*>("int"), nullptr);
  EXPECT_EQ(t.log().Count("Unable to cast", Engine::LogLevel::Exception), 2u);
  // Text that is no number and values out of range reach the caller.
  EXPECT_THROW(m.GetParam<int32_t>("word"), std::invalid_argument);
  EXPECT_THROW(m.GetParam<bool>("word"), std::invalid_argument);
  EXPECT_THROW(m.GetParam<int32_t>("big"), std::out_of_range);
  EXPECT_EQ(m.GetParam<int64_t>("big"), int64_t{1} << 40);
}

TEST(MessageParamTest, MalformedListsAreRefused) {
  EXPECT_THROW(Message("E", {"a", 1, "b"}), std::invalid_argument);
  EXPECT_THROW(Message("E", {1, 1}), std::invalid_argument);
  EXPECT_THROW(Message("E", {"a", 1, "a", 2}), std::invalid_argument);
}

TEST(MessagePoolTest, KeepAtMostTheirCapacity) {
  TestRuntime t;
  MessagePool pool(20);
  std::vector<WindowOpenedMessage*> made;
  for (int i = 0; i < 21; ++i) pool.AddMessageToPool(std::make_unique<WindowOpenedMessage>());
  EXPECT_EQ(pool.IdleCount(WindowOpenedMessage::StaticType()), 20u);
  // Last returned, first reused.
  auto last = std::make_unique<WindowClosedMessage>();
  WindowClosedMessage* lastRaw = last.get();
  pool.AddMessageToPool(std::make_unique<WindowClosedMessage>());
  pool.AddMessageToPool(std::move(last));
  EXPECT_EQ(pool.RemoveMessageFromPool<WindowClosedMessage>().get(), lastRaw);
  EXPECT_EQ(pool.RemoveMessageFromPool<WindowShownMessage>(), nullptr);

  // Capacities: never reduced; raised on request; a second creation is refused.
  pool.SetPoolSize<WindowOpenedMessage>(10);
  EXPECT_EQ(t.log().Count("Cannot reduce size of existing pool! WindowOpenedMessage", Engine::LogLevel::Error), 1u);
  EXPECT_EQ(t.log().Count("Trying to create Message Pool that is already present! ", Engine::LogLevel::Error), 1u);
  EXPECT_EQ(pool.Capacity(WindowOpenedMessage::StaticType()), 20);
  pool.SetPoolSize<WindowOpenedMessage>(30);
  EXPECT_EQ(pool.Capacity(WindowOpenedMessage::StaticType()), 30);
  pool.SetPoolSize<WindowHiddenMessage>(5);
  EXPECT_EQ(pool.Capacity(WindowHiddenMessage::StaticType()), 5);

  // A message of another class on a class's stack.
  pool.CreatePool(WindowShownMessage::StaticType(), 4).items.push_back(std::make_unique<Message>());
  EXPECT_EQ(pool.RemoveMessageFromPool<WindowShownMessage>(), nullptr);
  EXPECT_EQ(t.log().Count("Type mismatch between RemoveMessageFromPool call and message stored in pool! Unable to cast "
                          "object of type 'Message' to type 'WindowShownMessage'."),
            1u);
}

TEST_F(CoreMessageManagerTest, WindowMessagesComeBackToThePoolClearedAndAreReused) {
  StartBus();
  auto go = Engine::GameObject::Create("Settings");
  UI_Window* window = go->AddComponent<UI_Window>();
  std::string tagSeen;
  UI_Window* windowSeen = nullptr;
  CoreMessageManager::AddListener<WindowOpenedMessage>([&](WindowOpenedMessage& m) {
    tagSeen = m.GetTag();
    windowSeen = m.Window.get();
  });
  WindowOpenedMessage& sent = WindowOpenedMessage::Create("UI_Window_Settings", window);
  EXPECT_EQ(CoreMessageManager::GetTypeName<WindowOpenedMessage>(), "WindowOpenedMessage");
  CoreMessageManager::SendTaggedMessage(sent);
  EXPECT_EQ(tagSeen, "UI_Window_Settings");
  EXPECT_EQ(windowSeen, window);
  // Back in the pool, cleared; the next Create hands out the same object.
  EXPECT_EQ(sent.GetTag(), "");
  EXPECT_FALSE(sent.Window);
  WindowOpenedMessage& again = WindowOpenedMessage::Create("Other", nullptr);
  EXPECT_EQ(&again, &sent);
  EXPECT_EQ(again.GetTag(), "Other");
  CoreMessageManager::SendTaggedMessage(again);

  // Without a bus the message still goes back to its pool.
  StopBus();
  WindowOpenedMessage& orphan = WindowOpenedMessage::Create("x", nullptr);
  CoreMessageManager::SendTaggedMessage(orphan);
  EXPECT_EQ(&WindowOpenedMessage::Create("y", nullptr), &orphan);
  orphan.ReturnToPool();

  // A message not made by Create never enters the pool.
  const size_t idle = CoreMessageManager::MessagePool().IdleCount(WindowOpenedMessage::StaticType());
  WindowOpenedMessage local;
  local.ReturnToPool();
  EXPECT_EQ(CoreMessageManager::MessagePool().IdleCount(WindowOpenedMessage::StaticType()), idle);
}

// A listener that resends the message it was handed (under another event id, with or without
// listeners there): the message goes back to its pool once, when the first send ends.
TEST_F(CoreMessageManagerTest, PooledMessageResentByAListenerGoesBackToThePoolOnce) {
  StartBus();
  std::string tagSeenLater;
  CoreMessageManager::AddListener("Forwarded", [](Message&) {});
  CoreMessageManager::AddListener<WindowOpenedMessage>([](WindowOpenedMessage& m) {
    CoreMessageManager::SendTaggedMessage("Forwarded", m);
    CoreMessageManager::SendTaggedMessage("Unheard", m);
  });
  CoreMessageManager::AddListener<WindowOpenedMessage>([&](WindowOpenedMessage& m) { tagSeenLater = m.GetTag(); });
  WindowOpenedMessage& sent = WindowOpenedMessage::Create("UI_Shop", nullptr);
  const size_t idle = CoreMessageManager::MessagePool().IdleCount(WindowOpenedMessage::StaticType());
  CoreMessageManager::SendTaggedMessage(sent);
  EXPECT_EQ(tagSeenLater, "UI_Shop");
  EXPECT_EQ(CoreMessageManager::MessagePool().IdleCount(WindowOpenedMessage::StaticType()), idle + 1);
  WindowOpenedMessage& first = WindowOpenedMessage::Create("a", nullptr);
  WindowOpenedMessage& second = WindowOpenedMessage::Create("b", nullptr);
  EXPECT_NE(&first, &second);
  first.ReturnToPool();
  second.ReturnToPool();
}

TEST_F(CoreMessageManagerTest, CoreMessagesTravelUnderTheirEventIds) {
  StartBus();
  std::string finished;
  CoreMessageManager::AddListener<CoreFinishManagerMessage>(
      CoreEventID::OnCoreFinishManager, [&](CoreFinishManagerMessage& m) { finished = m.Name; });
  CoreMessageManager::SendMessage(CoreEventID::OnCoreFinishManager, CoreFinishManagerMessage("B"));
  EXPECT_EQ(finished, "B");
  EXPECT_EQ(CoreMessageManager::GetTypeName<DeviceQualityChangedMessage>(), "DeviceQualityChangedMessage");
}

}  // namespace
