/*
 * Collects the enabled conditional events once their scene data is loaded, then decides on request
 * which of them are due. A request waits out its delay, then starts a coroutine that sorts the
 * events by their completion bit and tests the incomplete ones: prerequisites first, then
 * conditions in order. Events that complete themselves send the completion message, whose handler
 * runs the follow-up actions, stores the bit and requests the next check; the due events are then
 * announced together. `_checking` and `setup_` keep requests from piling up, and other layers
 * reach the manager through hooks that exist between `Init` and `Deinit`.
 */
#include "world/ConditionalEventManager.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

#include "core/IProgressScreen.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "data/charts/ConditionalEventChartData.h"
#include "data/features/ConditionalEventData.h"
#include "data/defs/PurchasableEnums.h"
#include "data/features/SocialEventDefs.h"
#include "engine/GameObject.h"
#include "model/UserInfoMe.h"
#include "net/connection/ABTestManager.h"
#include "core/messaging/EventID.h"
#include "net/replies/InProcessMessages.h"
#include "ui/framework/FeatureWindows.h"
#include "ui/framework/GameUIManager.h"
#include "ui/framework/KVRTWindow.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/WindowSeams.h"
#include "util/CoreStringExtensions.h"
#include "util/SharedUtils.h"
#include "world/FlyingUtils.h"
#include "world/RoomManager.h"
#include "world/ConditionalEventFacts.h"

namespace {

constexpr std::string_view kCompletedEvent = "OnConditionalEventCompleted";
constexpr std::string_view kUpdatedEvent = "OnConditionalEventsUpdated";
constexpr const char* kOnboardingUserVar = "55116";
constexpr const char* kTooltipsUserVar = "20515";
constexpr int32_t kNoTooltipsBit = 20;

std::shared_ptr<ConditionalEventDef> DefOf(const std::string& id) {
  return ConditionalEventChartData::GetDefWithDefID(id, false);
}

// Accepts a value only when the whole text is one int32: "12" gives 12, while "", "12x" and
// "3000000000" give nothing.
std::optional<int32_t> ParseInt(const std::string& text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Returns false so that a caller can record the reason and leave in one statement.
bool Fail(ConditionalEvent& event, const std::string& reason) {
  event.passStatus = "FAILED " + reason;
  return false;
}

bool Pass(ConditionalEvent& event) {
  event.passStatus = "PASSED";
  return true;
}

// "1" asks for the flag set, "0" for it clear; any other value fails.
bool FlagMatches(const std::string& value, bool flag) { return (value == "1" && flag) || (value == "0" && !flag); }

}  // namespace

ConditionalEventManager::~ConditionalEventManager() { Listen(false); }

// Without a player the bit cannot be known, so the event counts as incomplete; the overload taking
// a variable and bit makes no such check.
bool ConditionalEventManager::IsCompleted(const ConditionalEventDef& def) {
  if (!UserInfo::Me::User()) return false;
  return IsCompleted(def.userVarID, def.userVarBit);
}

bool ConditionalEventManager::IsCompleted(const std::string& userVarId, int32_t bit) {
  return UserInfo::Me::GetUserVarBit(userVarId, bit);
}

// Stores the bit without sending the completion message, so no follow-up actions are started from
// here. An unknown id does nothing.
void ConditionalEventManager::SetComplete(const std::string& defId) {
  if (const auto def = DefOf(defId)) SetUserVarComplete(*def, true);
}

void ConditionalEventManager::SetUserVarComplete(const ConditionalEventDef& def, bool value) {
  UserInfo::Me::SetUserVar(def.userVarID, def.userVarBit, value, false);
}

bool ConditionalEventManager::NoTooltips() { return UserInfo::Me::GetUserVarBit(kTooltipsUserVar, kNoTooltipsBit); }

void ConditionalEventManager::SetNoTooltips(bool value) {
  UserInfo::Me::SetUserVar(kTooltipsUserVar, kNoTooltipsBit, value, false);
}

void ConditionalEventManager::SendConditionalCompleteMessage(const ConditionalEventDef& def) {
  CoreMessageManager::SendMessage(kCompletedEvent, ConditonalEventCompletedMessage(def.defID));
}

// Returns the first collected event for the def, or null. Disabled events are never collected, so
// they are not found. The pointer is borrowed: `_allConditionals` holds the reference.
ConditionalEvent* ConditionalEventManager::GetConditionalJsonData(const ConditionalEventDef& def) const {
  for (const EventRef& event : _allConditionals)
    if (event && event->conditionalDefID == def.defID) return event.get();
  return nullptr;
}

// The hooks capture no manager. They go through static functions that look up the instance at call
// time, so they hold no pointer to this object.
void ConditionalEventManager::Init() {
  SingletonManagerBase::Init();
  StartCoroutine(InitRoutineBody());
  SharedUtils::TipEnvironment& tips = SharedUtils::TipEnv();
  tips.conditionalEventManagerExists = [] { return instance() != nullptr; };
  tips.isCompleted = [](const ConditionalEventDef& def) { return IsCompleted(def); };
  tips.sendConditionalCompleteMessage = [](const ConditionalEventDef& def) { SendConditionalCompleteMessage(def); };
  tips.checkConditionals = [](bool) { CheckConditionals(0); };
  WindowSeams::Get().checkConditionals = [](float delaySeconds) { CheckConditionals(delaySeconds); };
}

// Clears each hook that `Init` set. Listening ends first, so no message starts a new check during
// the teardown.
void ConditionalEventManager::Deinit() {
  Listen(false);
  SharedUtils::TipEnvironment& tips = SharedUtils::TipEnv();
  tips.conditionalEventManagerExists = nullptr;
  tips.isCompleted = nullptr;
  tips.sendConditionalCompleteMessage = nullptr;
  tips.checkConditionals = nullptr;
  WindowSeams::Get().checkConditionals = nullptr;
  SingletonManagerBase::Deinit();
}

// The lists come from scene data that may load after this manager, hence the wait. Null and
// disabled entries are dropped here, which keeps them out of every later check.
Engine::Routine ConditionalEventManager::InitRoutineBody() {
  co_yield Engine::WaitUntil{[] { return ConditionalEventData::instance.get() != nullptr; }};
  for (const Engine::Ref<ConditionalEventList>& list : ConditionalEventData::instance->ConditionalEventLists) {
    if (!list) continue;
    for (const EventRef& event : list->conditionals)
      if (event && !event->disable) _allConditionals.push_back(event);
  }
  // Listening starts only after the events are collected, because the completion handler looks its
  // event up in that list.
  Listen(true);
}

// The flag makes repeated calls harmless: `Deinit` and the destructor both switch listening off,
// and the second call returns at once. Removal builds its callbacks from the same object and
// methods as registration, so the two branches must change together.
void ConditionalEventManager::Listen(bool on) {
  if (on == listening_) return;
  listening_ = on;
  if (on) {
    CoreMessageManager::AddListener(EventID::OnLogin, this, &ConditionalEventManager::OnLoginEvent);
    CoreMessageManager::AddListener(kCompletedEvent, this, &ConditionalEventManager::OnConditionalEventCompleted);
  } else {
    CoreMessageManager::RemoveListener(EventID::OnLogin, MessageCallback<Message>(this, &ConditionalEventManager::OnLoginEvent));
    CoreMessageManager::RemoveListener<ConditonalEventCompletedMessage>(
        kCompletedEvent, MessageCallback<ConditonalEventCompletedMessage>(this, &ConditionalEventManager::OnConditionalEventCompleted));
  }
}

void ConditionalEventManager::OnLoginEvent(Message&) {
  OV::Waiters::WaitController::DoAfterWait(1, [] { CheckConditionals(0); });
}

void ConditionalEventManager::CheckConditionals(float delaySeconds) {
  if (ConditionalEventManager* manager = instance()) manager->ScheduleCheck(delaySeconds);
}

// Turns a request into one delayed check. Requests made while a tip window is open or in the epic
// den are dropped, not queued; a later request has to bring the check about.
void ConditionalEventManager::ScheduleCheck(float delaySeconds) {
  if (FeatureWindows::TipWindowOpen()) return;
  // The staff HQ epic den (the den manager's flag is the room manager's).
  const RoomManager* rooms = RoomManager::instance();
  if (rooms && rooms->IsVUZEEpicDen) return;
  // Until the first list build `setup_` is false, so early requests are let through even while one
  // is pending. Afterwards a request is dropped while a check waits or runs, even if it asks for a
  // shorter delay.
  if (_checking && setup_) return;
  _checking = true;
  char delay[32];
  std::snprintf(delay, sizeof delay, "%g", static_cast<double>(delaySeconds));
  DBG_LOG("#Conditional# Check in " + std::string(delay) + " s");
  // The wait may outlast the manager, so the callback holds a reference and tests it before use.
  Engine::Ref<ConditionalEventManager> self(this);
  OV::Waiters::WaitController::DoAfterWait(delaySeconds, [self] {
    if (!self) return;
    if (!UserInfo::Me::User()) {
      // No player yet: a later request must be able to schedule again.
      self->_checking = false;
      return;
    }
    // Several early requests can each reach this point. Stopping the previous routine leaves one
    // running, and that one clears `_checking` when it ends.
    if (self->_conditionCheckRoutine) self->StopCoroutine(self->_conditionCheckRoutine);
    self->_conditionCheckRoutine = self->StartCoroutine(self->CheckAllIncompleteConditionalEvents());
  });
}

// Sorts the collected events afresh by their completion bit. An event whose def is not in the
// chart goes into neither list and so is never tested.
void ConditionalEventManager::RefreshIncompleteConditionalList() {
  incompleteConditionalEvents.clear();
  completedContitionalEvents.clear();
  for (const EventRef& event : _allConditionals) {
    if (!event) continue;
    const auto def = DefOf(event->conditionalDefID);
    if (!def) continue;
    (IsCompleted(*def) ? completedContitionalEvents : incompleteConditionalEvents).push_back(event);
  }
  setup_ = true;
}

// Runs one whole check. It first waits until the progress screen is neither visible nor fading and
// both the player and the window manager exist, since the conditions read account and window
// state.
Engine::Routine ConditionalEventManager::CheckAllIncompleteConditionalEvents() {
  co_yield Engine::WaitUntil{[] {
    const IProgressScreen* screen = IProgressScreen::instance();
    const bool loading = screen && (screen->IsVisible() || screen->IsFading());
    return !loading && UserInfo::Me::User() && KVRTWindowManager::instance();
  }};
  co_yield nullptr;
  RefreshIncompleteConditionalList();
  co_yield nullptr;
  passedButNotSetCompleteEvents.clear();
  // Gathers the defs of all due events, self-completing ones included, so the update message below
  // carries both kinds.
  std::vector<std::shared_ptr<ConditionalEventDef>> passed;
  // A completion sent from here may change the lists: walk a copy.
  const std::vector<EventRef> incomplete = incompleteConditionalEvents;
  for (const EventRef& event : incomplete) {
    if (!event || !CheckConditionals(event)) continue;
    const auto def = DefOf(event->conditionalDefID);
    if (def) passed.push_back(def);
    if (event->autoComplete) {
      if (def) SendConditionalCompleteMessage(*def);
    } else {
      passedButNotSetCompleteEvents.push_back(event);
    }
  }
  // Written even when nothing passed, so the counter describes the latest check; the message is
  // sent only for one or more defs.
  _cachedPassCounter = static_cast<int32_t>(passed.size());
  if (_cachedPassCounter > 0) {
    std::string ids;
    for (const auto& def : passed) ids += " " + def->defID;
    DBG_LOG("#Conditional# Passed:" + ids);
    CoreMessageManager::SendMessage(kUpdatedEvent, ConditionalEventsUpdatedMessage(passed));
  }
  // Must stay the last step on every path through the routine: while it is true after the first
  // list build, `ScheduleCheck` drops each new request.
  _checking = false;
}

// Stops at the first thing that fails, so the pass status names only that one. The event's own
// completion is not tested here; the routine passes in events from the incomplete list.
bool ConditionalEventManager::CheckConditionals(const EventRef& eventRef) {
  if (!eventRef) return false;
  ConditionalEvent& event = *eventRef;
  const auto def = DefOf(event.conditionalDefID);
  if (def && def->userVarID == kOnboardingUserVar && !UserInfo::Me::EligibleForNewOnboarding())
    return Fail(event, "Not eligable for new onboarding due to large login count");
  for (const EventRef& prerequisite : event.prerequisiteList) {
    if (!prerequisite) continue;
    const auto prerequisiteDef = DefOf(prerequisite->conditionalDefID);
    // A prerequisite without a def in the chart is skipped and does not block the event, unlike a
    // "conditionalCompleted" condition, which fails for an unknown def.
    if (!prerequisiteDef || IsCompleted(*prerequisiteDef)) continue;
    return Fail(event, "Preq failed: " + prerequisiteDef->defName);
  }
  for (const ConditionalEventObject& condition : event.conditionals)
    if (!ConditionPassed(condition, event)) return false;
  return true;
}

// Compares the condition's type with the known names and ends in `Pass` or `Fail`, so the status
// is always written. The number is parsed up front for the types that need one; if the value is no
// number, those conditions fail.
bool ConditionalEventManager::ConditionPassed(const ConditionalEventObject& condition, ConditionalEvent& event) {
  const std::string& type = condition.type;
  const std::string& value = condition.value;
  const std::optional<int32_t> number = ParseInt(value);
  if (type == "conditionalCompleted") {
    const auto def = DefOf(value);
    if (def && IsCompleted(*def)) return Pass(event);
    return Fail(event, "Preq failed: " + (def ? def->defName : std::string()));
  }
  if (type == "numLogins") {
    if (number && UserInfo::Me::NumLogins >= *number) return Pass(event);
    return Fail(event, "num logins target not reached: " + value);
  }
  if (type == "gemCount") {
    if (number && UserInfo::Me::Gems >= *number) return Pass(event);
    return Fail(event, "gem count not reached: " + value);
  }
  if (type == "sapphireCount") {
    if (number && UserInfo::Me::Sapphires >= *number) return Pass(event);
    return Fail(event, "sapphire count needs to be at least: " + value);
  }
  if (type == "userInfo_BuddyCount") {
    if (number) {
      const size_t count = ConditionalEventFacts::BuddyCount();
      DBG_LOG("Conditional: Buddy Count Check : " + std::to_string(count));
      // The comparison is strict: a value of 5 needs 6 buddies, where the login and currency
      // conditions accept an equal count. The signed cast keeps a negative value from turning into
      // a huge unsigned one.
      if (static_cast<int64_t>(count) > *number) return Pass(event);
    }
    return Fail(event, "not enough buddies");
  }
  if (type == "userHasTradeItems") {
    if (FeatureWindows::PlayerCardTradeListCount() > 0) return Pass(event);
    return Fail(event, "user has no trade items");
  }
  if (type == "ui_WindowOpen") {
    const std::string wanted = CoreStringExtensions::ToLowerInvariant(value);
    // Looks for a window whose game object has the wanted name, ignoring case. No window manager
    // means failure.
    if (const KVRTWindowManager* windows = KVRTWindowManager::instance())
      for (const KVRTWindow* window : windows->Windows())
        if (window && CoreStringExtensions::ToLowerInvariant(window->gameObject()->name()) == wanted) return Pass(event);
    return Fail(event, "required open window failure: " + value);
  }
  if (type == "noOpenWindows") {
    const KVRTWindowManager* windows = KVRTWindowManager::instance();
    // Without a window manager the condition fails; a missing manager is not taken as having no
    // windows.
    if (windows && windows->OpenWindowCount() < 1) return Pass(event);
    return Fail(event, "open window count is > 0");
  }
  if (type == "isGuest") {
    if (FlagMatches(value, UserInfo::Me::IsGuest())) return Pass(event);
    return Fail(event, "guest check failed");
  }
  if (type == "isNewUser") {
    if (FlagMatches(value, UserInfo::Me::IsNewUser())) return Pass(event);
    return Fail(event, "is new user check failed");
  }
  if (type == "hasCompletedOldTutorial") {
    if (FlagMatches(value, UserInfo::Me::HasCompletedTutorial())) return Pass(event);
    return Fail(event, "old tutorial check, required value = " + value);
  }
  if (type == "playerEnabledNoFlyMode") {
    if (FlagMatches(value, FlyingUtils::PlayerEnabledNoFlyMode())) return Pass(event);
    return Fail(event, "");
  }
  if (type == "levelType") {
    const RoomManager* rooms = RoomManager::instance();
    const bool den = rooms && rooms->IsDen();
    const bool world = rooms && rooms->IsWorld();
    // "denWorld" and "worldDen" mean the same and accept either level type. Without a room manager
    // both flags are false, so every value fails.
    if ((value == "den" && den) || (value == "world" && world) ||
        ((value == "denWorld" || value == "worldDen") && (den || world)))
      return Pass(event);
    return Fail(event, "wrong level type");
  }
  if (type == "eligibleForABTest") {
    if (ABTestManager::EligibleForTest(value)) return Pass(event);
    return Fail(event, "eligibility for AB test");
  }
  // A type that matches no name above fails, so an event with an unknown condition never becomes
  // due.
  return Fail(event, "");
}

// Actions run before the bit is stored. A message for an unknown def or an event that was not
// collected skips both but still requests another check, as completing one event may make others
// due.
void ConditionalEventManager::OnConditionalEventCompleted(ConditonalEventCompletedMessage& message) {
  const auto def = DefOf(message.completedConditionEventDefID);
  ConditionalEvent* event = def ? GetConditionalJsonData(*def) : nullptr;
  if (event) {
    DBG_LOG("#Conditional# Completed " + def->defID);
    for (const ConditionalEventObject& action : event->onComplete) EvaluateOnCompleteObject(action);
    if (event->setUserVar) SetUserVarComplete(*def, true);
    // The event may lengthen the pause before the next check but not shorten it: 3 gives 3
    // seconds, 0.2 falls through to 0.5.
    if (event->nextConditionalCheckDelay >= 0.5f) {
      CheckConditionals(event->nextConditionalCheckDelay);
      return;
    }
  }
  CheckConditionals(0.5f);
}

// Runs one follow-up action by its type name. Unknown types do nothing, and a gem gift whose value
// is no number is skipped.
void ConditionalEventManager::EvaluateOnCompleteObject(const ConditionalEventObject& action) {
  const std::string& type = action.type;
  if (type == "whatNext") {
    if (GameUIManager* ui = GameUIManager::instance()) ui->QueueWhatNextWindow();
  } else if (type == "openCustomizer") {
    FeatureWindows::OpenCustomizerClothing();
  } else if (type == "openWindow") {
    KVRTWindowManager::StartBundledWindow(action.value, nullptr);
  } else if (type == "setOldTutorialCompleted") {
    SharedUtils::SetOldTutorialVarsComplete();
  } else if (type == "giveGems") {
    if (const std::optional<int32_t> gems = ParseInt(action.value)) FeatureWindows::ShowCurrencyGift(CurrencyType::Gems, *gems);
  } else if (type == "giveSapphires") {
    Dbg::LogError("TODO: Give Sapphires: " + action.value);
  }
}

// Walks the chart's defs, not the collected events, so bits of defs that no scene event uses are
// cleared too. It requests no check.
void ConditionalEventManager::ResetAll() {
  SetNoTooltips(false);
  if (ConditionalEventChartData* chart = ConditionalEventChartData::instance())
    for (const auto& def : chart->defList())
      if (def) SetUserVarComplete(*def, false);
  RefreshIncompleteConditionalList();
}
