#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>

#include "BusFixture.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessages.h"
#include "core/messaging/MessagePool.h"
#include "ui/framework/WindowMessages.h"
#include "ui/framework/UI_Window.h"
#include "engine/GameObject.h"
#include "support/client/VectorFile.h"

namespace {

enum class Colour : int32_t { Red = 0, Green = 4 };
enum class Named : int32_t { First = 1, Second = 2 };
const char* ToString(Named n) { return n == Named::First ? "First" : "Second"; }

double DoubleOfBits(const std::string& hex) { return std::bit_cast<double>(std::stoull(hex, nullptr, 16)); }
float FloatOfBits(const std::string& hex) {
  return std::bit_cast<float>(static_cast<uint32_t>(std::stoul(hex, nullptr, 16)));
}

// Numbers become text as the runtime writes them with no format: every double and float of
// the number vectors, and the three examples where a shortest round-trip text differs.
TEST(MessageParamTest, NumbersBecomeTextAsTheRuntimeWritesThem) {
  size_t checked = 0;
  for (const auto& v : TestSupport::ReadVectorFile("invariant_vectors.txt")) {
    if (v.fields.size() != 3) continue;
    if (v.fields[0] == "d.fmt:") {
      EXPECT_EQ(MessageParam(DoubleOfBits(v.fields[1])).As<std::string>(), v.fields[2]) << "line " << v.lineNumber;
      ++checked;
    } else if (v.fields[0] == "f.fmt:") {
      EXPECT_EQ(MessageParam(FloatOfBits(v.fields[1])).As<std::string>(), v.fields[2]) << "line " << v.lineNumber;
      ++checked;
    }
  }
  EXPECT_GT(checked, 500u);
  EXPECT_EQ(MessageParam(1.0f / 3.0f).As<std::string>(), "0.3333333");
  EXPECT_EQ(MessageParam(1e20).As<std::string>(), "1E+20");
  EXPECT_EQ(MessageParam(123456789.0f).As<std::string>(), "1.234568E+08");
}

// Text reads as the runtime's number parser reads it; enumerations write their names.
TEST(MessageParamTest, TextNumbersAndEnumerationNames) {
  EXPECT_EQ(MessageParam(" -12\t").As<int32_t>(), -12);
  EXPECT_EQ(MessageParam("1,234.5").As<double>(), 1234.5);
  EXPECT_THROW(MessageParam("1,000").As<int32_t>(), std::invalid_argument);
  EXPECT_THROW(MessageParam("0x10").As<int32_t>(), std::invalid_argument);
  EXPECT_THROW(MessageParam("1e400").As<double>(), std::out_of_range);
  EXPECT_THROW(MessageParam("1e39").As<float>(), std::out_of_range);
  EXPECT_THROW(MessageParam("99999999999999999999").As<int64_t>(), std::out_of_range);
  EXPECT_EQ(MessageParam("Infinity").As<double>(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(MessageParam(Named::Second).As<std::string>(), "Second");
  EXPECT_EQ(MessageParam(Named::Second).As<int32_t>(), 2);
  EXPECT_EQ(MessageParam(Colour::Green).As<std::string>(), "4");  // no names: the number
  EXPECT_EQ(MessageParam(int64_t{-5}).As<std::string>(), "-5");
}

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
  auto held = WindowOpenedMessage::Create("UI_Window_Settings", window);
  WindowOpenedMessage* sent = held.get();
  EXPECT_EQ(CoreMessageManager::GetTypeName<WindowOpenedMessage>(), "WindowOpenedMessage");
  CoreMessageManager::SendTaggedMessage(std::move(held));
  EXPECT_EQ(tagSeen, "UI_Window_Settings");
  EXPECT_EQ(windowSeen, window);
  // Back in the pool; the next Create hands out the same object, cleared and set anew.
  auto again = WindowOpenedMessage::Create("Other", nullptr);
  EXPECT_EQ(again.get(), sent);
  EXPECT_EQ(again->GetTag(), "Other");
  CoreMessageManager::SendTaggedMessage(std::move(again));

  // Without a bus the message still goes back to its pool.
  StopBus();
  auto orphan = WindowOpenedMessage::Create("x", nullptr);
  WindowOpenedMessage* orphanSeen = orphan.get();
  CoreMessageManager::SendTaggedMessage(std::move(orphan));
  EXPECT_EQ(WindowOpenedMessage::Create("y", nullptr).get(), orphanSeen);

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
  auto sent = WindowOpenedMessage::Create("UI_Shop", nullptr);
  const size_t idle = CoreMessageManager::MessagePool().IdleCount(WindowOpenedMessage::StaticType());
  CoreMessageManager::SendTaggedMessage(std::move(sent));
  EXPECT_EQ(tagSeenLater, "UI_Shop");
  EXPECT_EQ(CoreMessageManager::MessagePool().IdleCount(WindowOpenedMessage::StaticType()), idle + 1);
  auto first = WindowOpenedMessage::Create("a", nullptr);
  auto second = WindowOpenedMessage::Create("b", nullptr);
  EXPECT_NE(first.get(), second.get());
}

// The holder of a pooled message: an unsent one goes back to its pool, a second send through the
// same holder is refused, and a send by reference only lends the message.
TEST_F(CoreMessageManagerTest, PooledMessageHolderReturnsUnsentMessagesAndRefusesASecondSend) {
  StartBus();
  auto& pool = CoreMessageManager::MessagePool();
  const auto& type = WindowShownMessage::StaticType();
  const size_t idle = pool.IdleCount(type);
  { auto unsent = WindowShownMessage::Create("UI_Unsent", nullptr); }
  EXPECT_EQ(pool.IdleCount(type), idle + 1);

  int delivered = 0;
  CoreMessageManager::AddListener<WindowShownMessage>([&](WindowShownMessage&) { ++delivered; });
  auto held = WindowShownMessage::Create("UI_Twice", nullptr);
  CoreMessageManager::SendTaggedMessage(*held);  // lent: stays with its holder
  EXPECT_EQ(pool.IdleCount(type), idle);
  EXPECT_TRUE(held);
  CoreMessageManager::SendTaggedMessage(std::move(held));
  CoreMessageManager::SendTaggedMessage(std::move(held));
  EXPECT_EQ(delivered, 2);
  EXPECT_EQ(pool.IdleCount(type), idle + 1);
  EXPECT_EQ(t.log().Count("Unable to send WindowShownMessage: the pooled message was already sent",
                          Engine::LogLevel::Error),
            1u);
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
