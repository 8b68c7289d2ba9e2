#pragma once
// A live bus for tests: a runtime with the log recorded and a started message manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/TaggedMessage.h"
#include "support/TestRuntime.h"

struct Recorder {
  std::vector<std::string> calls;
  void A(Message&) { calls.push_back("A"); }
  void B(Message&) { calls.push_back("B"); }
  void C(Message&) { calls.push_back("C"); }
};

class BusTest : public ::testing::Test {
 protected:
  BusTest() { CoreMessageManager::FastPlayModeReset(); }
  ~BusTest() override { CoreMessageManager::FastPlayModeReset(); }

  void StartBus() {
    bus_ = std::make_unique<CoreMessageManager>();
    bus_->Init();
  }
  void StopBus() { bus_.reset(); }
  CoreMessageManager& bus() { return *bus_; }

  TestRuntime t;
  std::unique_ptr<CoreMessageManager> bus_;
};
