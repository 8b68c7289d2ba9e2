// The offline fake server's level events: the nocturnal animal of "fakeServerNightAnimal" and the
// answer to its use ("riu"), and the ice break of "fakeServerIceBreak", which moves the world clock
// close to the break's calendar moment while its level is loaded.
#include <exception>
#include <string>
#include <vector>

#include "core/logging/Dbg.h"
#include "data/charts/CalendarChartData.h"
#include "data/defs/CalendarDef.h"
#include "engine/BuildSettings.h"
#include "engine/Time.h"
#include "net/connection/FakeServerManager.h"
#include "net/connection/NetworkManager.h"
#include "util/DateTime.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreDateUtils.h"

namespace {

// Runs two events tied to the level whose def id is in lastLevelDefId_. PushNightAnimal offers an
// animal under a fresh id, which UseNightAnimal accepts once. MoveClockForIceBreak swaps the world
// clock for one starting shortly before a calendar moment and sets iceBreakClock_; on another
// level it hands over to RestoreClockAfterIceBreak, which puts the usual clock back.
constexpr double kNightAnimalLifetimeMinutes = 10;
constexpr const char* kIceBreakCalendar = "76242";

// "<a>:<b>:<c>" split at ':'; empty parts are kept.
std::vector<std::string> SettingParts(const std::string& setting) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t colon; (colon = setting.find(':', from)) != std::string::npos; from = colon + 1)
    parts.push_back(setting.substr(from, colon - from));
  // The rest after the last colon is added even when empty, so the result has at least one part
  // and "a::3" gives three, which lets callers check the count exactly.
  parts.push_back(setting.substr(from));
  return parts;
}

}  // namespace

void FakeServerManager::PushNightAnimal() {
  const std::string setting = Engine::BuildSettings::GetString(NightAnimalSetting, "");
  const std::vector<std::string> parts = SettingParts(setting);
  int32_t spawnIndex = 0;
  if (parts.size() != 3 || parts[0].empty() || parts[1].empty() || !Invariant::TryParseInt32(parts[2], spawnIndex)) {
    Dbg::LogError("Fake server: the night animal setting \"" + setting +
                  "\" is not <level def id>:<room object def id>:<spawn index>");
    return;
  }
  if (parts[0] != lastLevelDefId_) return;
  // The client counts the item down on its world clock, which the ice break may have moved.
  const DateTime expires = CoreDateUtils::Now().AddMinutes(kNightAnimalLifetimeMinutes);
  // Milliseconds since the start of 1970, so the value sent lies 600000 above the world clock's
  // present time.
  const int64_t expiresMs = static_cast<int64_t>((expires - DateTime(1970, 1, 1)).TotalMilliseconds());
  // Counting up first makes the first id "night-1". A new push overwrites the pending id, so only
  // the latest animal can be used.
  nightAnimalUuid_ = "night-" + Invariant::ToString(++nightAnimals_);
  Dbg::Log("Fake server: night animal " + nightAnimalUuid_ + " of " + parts[1] + " at spawn " + parts[2]);
  Reply({"ric", "-1", nightAnimalUuid_, parts[1], Invariant::ToString(expiresMs), parts[2]});
}

bool FakeServerManager::UseNightAnimal(const std::string& uuid) {
  // The empty check matters because nightAnimalUuid_ is empty while no animal is pending, and an
  // empty request would otherwise match it.
  if (uuid.empty() || uuid != nightAnimalUuid_) return false;
  nightAnimalUuid_.clear();
  Dbg::Log("Fake server: night animal " + uuid + " used");
  Reply({"riu", "-1", uuid, "1"});
  return true;
}

void FakeServerManager::MoveClockForIceBreak() {
  const std::string setting = Engine::BuildSettings::GetString(IceBreakSetting, "");
  const std::vector<std::string> parts = SettingParts(setting);
  int32_t lead = 0;
  if (parts.size() != 2 || parts[0].empty() || !Invariant::TryParseInt32(parts[1], lead) || lead < 0) {
    Dbg::LogError("Fake server: the ice break setting \"" + setting + "\" is not <level def id>:<seconds before>");
    return;
  }
  // Loading any other level ends the event, before the calendar is even looked up.
  if (parts[0] != lastLevelDefId_) return RestoreClockAfterIceBreak();
  const auto calendar = CalendarChartData::GetDefWithDefID(kIceBreakCalendar, false);
  if (!calendar || calendar->specificDay() <= 0) {
    Dbg::LogError(std::string("Fake server: no specific day in calendar ") + kIceBreakCalendar + ", the clock stays");
    return;
  }
  DateTime start;
  // A calendar date that throws is logged here, before SetWorldClock is reached, so the running
  // clock stays.
  try {
    start = calendar->SpecificDateAndTime().AddSeconds(-lead);
  } catch (const std::exception& e) {
    Dbg::LogError(std::string("Fake server: bad calendar ") + kIceBreakCalendar + ": " + e.what());
    return;
  }
  const double since = Engine::Time::realtimeSinceStartupAsDouble();
  // The clock keeps running from its start: with a lead of 30, twelve real seconds later it shows
  // 18 seconds before the break. Both values are captured by copy because the function outlives
  // this call.
  CoreDateUtils::SetWorldClock([start, since] { return start.AddSeconds(Engine::Time::realtimeSinceStartupAsDouble() - since); });
  iceBreakClock_ = true;
  Dbg::Log("Fake server: world clock " + Invariant::ToString(lead) + " s before the ice break");
}

void FakeServerManager::RestoreWorldClock() {
  // A clock set at log-in is rebuilt from its original start and real time, so the seconds spent
  // in the ice break count as passed.
  if (worldClockSet_) {
    const DateTime start(loginClockTicks_);
    const double since = loginClockSince_;
    CoreDateUtils::SetWorldClock([start, since] { return start.AddSeconds(Engine::Time::realtimeSinceStartupAsDouble() - since); });
  } else if (NetworkManager::instance()) {
    CoreDateUtils::SetWorldClock([] {
      // Looked up on each call rather than captured, since the manager may be gone by the time the
      // clock is read.
      const NetworkManager* network = NetworkManager::instance();
      return network ? network->GetCurrentVelmoraTime() : DateTime();
    });
  } else {
    CoreDateUtils::SetWorldClock({});
  }
}

void FakeServerManager::RestoreClockAfterIceBreak() {
  // Without this flag every load of another level would replace a clock the ice break never moved.
  if (!iceBreakClock_) return;
  iceBreakClock_ = false;
  RestoreWorldClock();
  Dbg::Log("Fake server: world clock back after the ice break");
}
