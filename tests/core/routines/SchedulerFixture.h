#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "core/routines/QRoutine.h"
#include "core/routines/QRoutineGroup.h"
#include "core/routines/QRoutineMaster.h"
#include "support/TestRuntime.h"

// A runtime with a fresh scheduler (its static groups forgotten before and after).
class QRoutineTest : public ::testing::Test {
 protected:
  QRoutineTest() { QRoutineMaster::ResetStatics(); }
  ~QRoutineTest() override { QRoutineMaster::ResetStatics(); }
  // A group under the master group.
  std::shared_ptr<QRoutineGroup> TopGroup(std::string name, int32_t cap = -1) {
    auto g = QRoutineGroup::Create(std::move(name), nullptr, cap);
    QRoutineMaster::MasterGroup()->AddSubGroup(g);
    return g;
  }
  TestRuntime t;
};
