#pragma once
// A set of QRoutines to wait for, with the progress optionally shown on the progress screen.
#include <memory>
#include <string>
#include <vector>

#include "core/routines/QRoutine.h"

class QRoutineCollection {
 public:
  QRoutineCollection();
  virtual ~QRoutineCollection() = default;

  // Log the state of each routine while waiting.
  bool verbose = false;

  const QRoutinePtr& Add(const QRoutinePtr& routine);
  bool HasQRoutines() const { return !state_->routines.empty(); }
  const std::vector<QRoutinePtr>& QRoutines() const { return state_->routines; }

  bool UseProgressScreen() const { return state_->useProgressScreen; }
  void SetUseProgressScreen(bool value) { state_->useProgressScreen = value; }
  const std::string& ProgressLabel() const { return state_->progressLabel; }
  void SetProgressLabel(std::string label) { state_->progressLabel = std::move(label); }

  // Waits a frame at a time until every routine is finished or cancelled; shows
  // ProgressLabel + " " + the percent done + "%" on the progress screen when asked.
  Engine::Routine WaitForQRoutines();

 private:
  struct State {
    std::vector<QRoutinePtr> routines;
    bool useProgressScreen = false;
    std::string progressLabel = "Downloading...";
  };
  static Engine::Routine Wait(std::shared_ptr<State> state, bool logStates);
  std::shared_ptr<State> state_;
};
