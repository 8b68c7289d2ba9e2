#pragma once
// A live bus for tests: a runtime with the log recorded and a started message manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/CoreStatics.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/MessageManager.h"
#include "engine/GameObject.h"
#include "core/messaging/TaggedMessage.h"
#include "support/TestRuntime.h"

struct Recorder {
  std::vector<std::string> calls;
  void A(Message&) { calls.push_back("A"); }
  void B(Message&) { calls.push_back("B"); }
  void C(Message&) { calls.push_back("C"); }
};

class CoreMessageManagerTest : public ::testing::Test {
 protected:
  CoreMessageManagerTest() {
    ResetCoreStatics();
    CoreMessageManager::FastPlayModeReset();
  }
  ~CoreMessageManagerTest() override {
    StopBus();
    CoreMessageManager::FastPlayModeReset();
    ResetCoreStatics();
  }

  // A registered, initialised manager, as a core leaves it.
  void StartBus() {
    bus_ = Engine::GameObject::Create("MessageManager")->AddComponent<MessageManager>();
    bus_->InitInternal();
    bus_->Init();
  }
  void StopBus() {
    if (!bus_) return;
    bus_->DeinitInternal();
    Engine::Object::DestroyImmediate(bus_->gameObject());
    bus_ = nullptr;
  }
  MessageManager& bus() { return *bus_; }

  TestRuntime t;
  MessageManager* bus_ = nullptr;
};
