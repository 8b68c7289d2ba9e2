/*
 * Drives two components against a running message bus and checks what their listeners receive. The
 * responder's triggers are registered twice, deregistered, then left registered while their object
 * is destroyed, and the length of one shared list shows which sends got through. The animation
 * sender is checked by rebuilding a string from the message its listener was handed. Both tests
 * start the bus before anything registers or sends.
 */
#include <gtest/gtest.h>

#include "BusFixture.h"
#include "core/messaging/AnimationEventSender.h"
#include "core/messaging/CoreMessages.h"
#include "core/messaging/MessageResponder.h"

namespace {

TEST_F(CoreMessageManagerTest, ResponderForwardsItsTriggersOnceAndStopsWhenDestroyed) {
  StartBus();
  std::vector<std::string> got;
  Engine::GameObject* go = Engine::GameObject::Create("Responder");
  auto* responder = go->AddComponent<MessageResponder>();
  EXPECT_EQ(std::string(responder->ManagerAttribute()->managerName), "MessageManager");
  responder->_triggers.resize(2);
  responder->_triggers[0].eventID = "Open";
  responder->_triggers[0].callback.Add([&](Message& m) { got.push_back("open " + m.EventId()); });
  responder->_triggers[1].eventID = "Close";
  responder->_triggers[1].tag = "Shop";
  responder->_triggers[1].callback.Add([&](Message&) { got.push_back("close"); });

  // Set up twice (started again): still one registration per trigger.
  responder->SetupTriggers();
  responder->SetupTriggers();
  CoreMessageManager::SendMessage("Open");
  // The second trigger carries the tag Shop, so a send tagged Other must leave the list alone; the
  // next send is the one that adds close.
  CoreMessageManager::SendTaggedMessageOld("Close", "Other", {});
  CoreMessageManager::SendTaggedMessageOld("Close", "Shop", {});
  EXPECT_EQ(got, (std::vector<std::string>{"open Open", "close"}));
  EXPECT_FALSE(t.log().Contains("already exists"));

  responder->DeRegisterTriggers();
  CoreMessageManager::SendMessage("Open");
  EXPECT_EQ(got.size(), 2u);

  // Destroyed while registered (its destroy call never came): never called.
  responder->SetupTriggers();
  Engine::Object::DestroyImmediate(go);
  CoreMessageManager::SendMessage("Open");
  EXPECT_EQ(got.size(), 2u);
}

TEST_F(CoreMessageManagerTest, AnimationEventsGoOutUnderTheirEventId) {
  StartBus();
  Engine::GameObject* go = Engine::GameObject::Create("Animated");
  auto* sender = go->AddComponent<AnimationEventSender>();
  AnimationEventData data;
  data._animationEventID = "Footstep";
  data._floatData = 0.5f;
  data._intData = 3;
  data._stringData = "left";
  data._objectData = go;
  std::string seen;
  CoreMessageManager::AddListener<AnimationEventMessage>("Footstep", [&](AnimationEventMessage& m) {
    // Each field that arrives intact adds its own piece, so a mismatch shows which one was lost.
    // 0.5 is exact in binary, so comparing the float with == works.
    seen = m.StringData + std::to_string(m.IntData) + (m.ObjectData.get() == go ? "+go" : "") +
           (m.FloatData == 0.5f ? "+f" : "");
  });
  sender->SendEvent(data);
  EXPECT_EQ(seen, "left3+go+f");
}

}  // namespace
