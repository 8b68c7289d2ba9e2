#pragma once
// A runtime on the simulated clock with a global settings chart whose integer settings a test
// sets, and the block builder's shared state dropped around each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/charts/GlobalChartData.h"
#include "engine/GameObject.h"
#include "model/MasterBlockBuilder.h"
#include "support/TestRuntime.h"

namespace studiostest {

class StudiosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t_ = std::make_unique<TestRuntime>();
    globals_ = Engine::GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals_->SetInstance();
    MasterBlockBuilder::Cleanup();
  }
  void TearDown() override {
    MasterBlockBuilder::Cleanup();
    t_.reset();
  }
  void SetGlobalInt(const std::string& id, int32_t value) {
    if (auto known = GlobalChartData::GetDefWithDefID(id, false)) {
      known->intValue = value;
      return;
    }
    auto def = std::make_shared<GlobalDef>();
    def->defID = id;
    def->intValue = value;
    globals_->CacheDef(def);
  }
  // Model edge and export version, with the builder rebuilt for them.
  void UseBlocks(int32_t edge, int32_t version) {
    SetGlobalInt("61476", edge);
    SetGlobalInt("62008", version);
    MasterBlockBuilder::Cleanup();
  }

  std::unique_ptr<TestRuntime> t_;
  GlobalChartData* globals_ = nullptr;
};

}  // namespace studiostest
