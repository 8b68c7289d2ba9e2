#pragma once
// Decides which conditional events (onboarding tips, hints and follow-up actions set up as scene
// data, data/features/ConditionalEventData.h) are due for the local player. An event is due
// while it is incomplete, its prerequisites are complete and each of its conditions on the
// account and the screen holds; it then completes itself (`autoComplete`) or is announced with
// "OnConditionalEventsUpdated" for the interface, which reports completion with
// "OnConditionalEventCompleted". Completion is one bit of a user variable on the server.
//
// Checks are asked for with a delay (`CheckConditionals(delay)`: windows opening 2 s, closing
// 0.5 s, the ring menu 1 s, log-in 1 s later); after the first list build only one check is
// scheduled or running at a time. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/SingletonManagerBase.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class ConditionalEvent;
class ConditionalEventDef;
class ConditonalEventCompletedMessage;
struct ConditionalEventObject;
class Message;

class ConditionalEventManager : public SingletonManagerBase<ConditionalEventManager> {
  KVRT_TYPE(ConditionalEventManager, SingletonManagerBase<ConditionalEventManager>, "ConditionalEventManager")

 public:
  using EventRef = Engine::Ref<ConditionalEvent>;

  ConditionalEventManager() = default;
  ConditionalEventManager(const ConditionalEventManager& other) : SingletonManagerBase(other) {}
  ~ConditionalEventManager() override;

  int32_t _cachedPassCounter = 0;
  bool setup() const { return setup_; }
  std::vector<EventRef> incompleteConditionalEvents, completedContitionalEvents, passedButNotSetCompleteEvents;
  const std::vector<EventRef>& AllConditionals() const { return _allConditionals; }

  // False while the local player's record does not exist.
  static bool IsCompleted(const ConditionalEventDef& def);
  static bool IsCompleted(const std::string& userVarId, int32_t bit);
  static void SetComplete(const std::string& defId);
  // Asks the server to store the def's bit ("zs").
  static void SetUserVarComplete(const ConditionalEventDef& def, bool value);
  // Requests a check after `delaySeconds`; nothing without a manager.
  static void CheckConditionals(float delaySeconds);
  // Whether one event is due now; records its pass status.
  bool CheckConditionals(const EventRef& event);
  ConditionalEvent* GetConditionalJsonData(const ConditionalEventDef& def) const;
  static void SendConditionalCompleteMessage(const ConditionalEventDef& def);
  // Bit 20 of user variable "20515".
  static bool NoTooltips();
  static void SetNoTooltips(bool value);
  // Clears `NoTooltips` and every def's completion, then rebuilds the lists.
  void ResetAll();

  void Init() override;
  void Deinit() override;

 private:
  Engine::Routine InitRoutineBody();
  Engine::Routine CheckAllIncompleteConditionalEvents();
  void RefreshIncompleteConditionalList();
  bool ConditionPassed(const ConditionalEventObject& condition, ConditionalEvent& event);
  void EvaluateOnCompleteObject(const ConditionalEventObject& action);
  void OnLoginEvent(Message& message);
  void OnConditionalEventCompleted(ConditonalEventCompletedMessage& message);
  void ScheduleCheck(float delaySeconds);
  void Listen(bool on);

  bool setup_ = false;
  bool _checking = false;
  bool listening_ = false;
  Engine::Coroutine _conditionCheckRoutine;
  std::vector<EventRef> _allConditionals;
};
