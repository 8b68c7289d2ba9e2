/*
 * Turns logging calls into engine log lines and analytics events. Overloads that take a person
 * ignore it and end in the same place as the plain ones. Manager lines carry a tag made from the
 * type name, while their verbosity is a stored preference keyed by a class further up the chain.
 * The development part also keeps a break counter and the lines drawn in the latest frame as
 * process-wide state.
 */
#include "core/logging/Dbg.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Analytics.h"
#include "engine/Demangle.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace {

// Erases each occurrence, searching on from the place of the last cut: "CoreAudioManager" becomes
// "CoreAudio", and a name without the word comes back unchanged.
std::string WithoutManager(std::string_view name) {
  std::string out(name);
  constexpr std::string_view kWord = "Manager";
  for (size_t pos = out.find(kWord); pos != std::string::npos; pos = out.find(kWord, pos)) out.erase(pos, kWord.size());
  return out;
}

// For a type named "CoreAudioManager" and the text "ready" this gives "# CoreAudio# ready".
std::string TypedLine(const Engine::TypeInfo& type, std::string_view text) {
  std::string line = "# ";
  line += WithoutManager(type.name);
  line += "# ";
  line += text;
  return line;
}

// "Type: text", the exception line's form.
std::string ExceptionLine(const std::exception& error) {
  std::string line = Engine::Demangle(typeid(error).name());
  line += ": ";
  line += error.what();
  return line;
}

// The key uses the parent type's name, so managers that share that parent also share one verbosity
// setting.
std::string VerboseKey(const Engine::TypeInfo& managerType) {
  return "DebugVerbose_" + std::string(Dbg::MParentType(managerType).name);
}

}  // namespace

void Dbg::ReleaseLog(std::string_view message, const Engine::Object* context) { Engine::Debug::Log(message, context); }

void Dbg::LogError(std::string_view message, const Engine::Object* context) { LogErrorWithOverride(message, context); }
void Dbg::LogError(std::string_view message, EDebugPerson, const Engine::Object* context) {
  LogErrorWithOverride(message, context);
}
void Dbg::LogError(std::string_view message, const Engine::Object* context, EDebugPerson) {
  LogErrorWithOverride(message, context);
}
void Dbg::LogErrorWithOverride(std::string_view text, const Engine::Object* context) {
  Engine::Debug::LogError(text, context);
}

void Dbg::LogException(const std::exception& error, const Engine::Object* context) {
  LogExceptionWithOverride(error, context);
}
void Dbg::LogException(const std::exception& error, EDebugPerson, const Engine::Object* context) {
  LogExceptionWithOverride(error, context);
}
void Dbg::LogException(std::exception_ptr error, const Engine::Object* context) {
  LogExceptionWithOverride(std::move(error), context);
}
void Dbg::LogExceptionWithOverride(const std::exception& error, const Engine::Object* context) {
  Engine::Debug::Write(Engine::LogLevel::Exception, ExceptionLine(error), context);
}
// Rethrowing is how the object behind the pointer is reached. A null pointer writes nothing, and a
// thrown value not derived from std::exception gets a fixed text because it offers no what().
void Dbg::LogExceptionWithOverride(std::exception_ptr error, const Engine::Object* context) {
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    LogExceptionWithOverride(e, context);
  } catch (...) {
    Engine::Debug::Write(Engine::LogLevel::Exception, "unknown exception", context);
  }
}

void Dbg::Report(std::string_view message) {
  LogError(message);
  Engine::Analytics::CustomEvent("LogError", {{"error", std::string(message)}});
}

void Dbg::ReportBundleError(std::string_view bundleId) {
  Engine::Analytics::CustomEvent("BundleError", {{"bundleID", std::string(bundleId)}});
}

void Dbg::ReportToTattle(std::string_view reportType, std::string_view id) {
  Engine::Analytics::CustomEvent("TattleReport", {{std::string(reportType), std::string(id)}});
}

// Decided when this file is compiled, by the same switch that removes the development functions
// below.
bool Dbg::isDebugBuild() {
#ifdef KVRT_RELEASE_LOG
  return false;
#else
  return true;
#endif
}

// Climbs until the next base's name contains "ManagerBase". A class directly below such a base
// returns itself, and a chain without one ends at its root class, so there is always a type to
// refer to.
const Engine::TypeInfo& Dbg::MParentType(const Engine::TypeInfo& managerType) {
  const Engine::TypeInfo* t = &managerType;
  while (t->base && t->base->name.find("ManagerBase") == std::string_view::npos) t = t->base;
  return *t;
}

// Without a running engine the answer is false and the preferences are not touched. A setting that
// was never stored falls back to 0, which also means not verbose.
bool Dbg::MIsVerbose(const Engine::TypeInfo& managerType) {
  if (!Engine::Runtime::Exists()) return false;
  return Engine::PlayerPrefs::GetInt(VerboseKey(managerType), 0) == 1;
}

// Without a running engine the request is dropped, not kept for later.
void Dbg::MSetVerbose(const Engine::TypeInfo& managerType, bool verbose) {
  if (!Engine::Runtime::Exists()) return;
  Engine::PlayerPrefs::SetInt(VerboseKey(managerType), verbose ? 1 : 0);
}

void Dbg::MLogError(const Engine::TypeInfo& managerType, std::string_view text) {
  LogError(TypedLine(managerType, text));
}

#ifndef KVRT_RELEASE_LOG

namespace {
int32_t gBreaks = 0;
std::vector<Dbg::DrawnLine>& DrawnLines() {
  static std::vector<Dbg::DrawnLine> lines;
  return lines;
}
// Frame 0 stands in while no runtime exists, so lines drawn during that time count as one frame.
int32_t FrameNow() { return Engine::Runtime::Exists() ? Engine::Time::frameCount() : 0; }

// Linux lists the tracing process's id after "TracerPid:" in this file, with 0 meaning none. The
// label is 10 characters long, hence the offset, and atoi skips the whitespace after it. If the
// file cannot be read, the result is false.
bool DebuggerAttached() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("TracerPid:", 0) == 0) return std::atoi(line.c_str() + 10) != 0;
  return false;
}
}  // namespace

void Dbg::Break() { ++gBreaks; }
int32_t Dbg::BreakCount() { return gBreaks; }

// The check comes first because SIGTRAP ends a process by default when no debugger catches it.
void Dbg::DebugBreak() {
  if (DebuggerAttached()) std::raise(SIGTRAP);
}

void Dbg::DrawLine(const Engine::Vector3& start, const Engine::Vector3& end, const Engine::Color& color) {
  auto& lines = DrawnLines();
  // Testing only the first line is enough: older lines are cleared before a new one is added, so
  // the stored lines all share one frame.
  const int32_t frame = FrameNow();
  // Lines of earlier frames are gone; the list keeps its capacity.
  if (!lines.empty() && lines.front().frame != frame) lines.clear();
  lines.push_back({start, end, color, frame});
}

void Dbg::DrawRay(const Engine::Vector3& start, const Engine::Vector3& direction, const Engine::Color& color) {
  DrawLine(start, start + direction, color);
}

std::vector<Dbg::DrawnLine> Dbg::LinesOfThisFrame() {
  const auto& lines = DrawnLines();
  // Clearing happens only on the next draw, so lines left from an earlier frame must be filtered
  // out here. The caller gets a copy.
  if (!lines.empty() && lines.front().frame != FrameNow()) return {};
  return lines;
}

void Dbg::Log(std::string_view message) { Engine::Debug::Log(message); }
void Dbg::Log(std::string_view message, EDebugPerson) { Engine::Debug::Log(message); }
void Dbg::Log(std::string_view, const Engine::Object*) {}

void Dbg::LogWithTime(std::string_view message) {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // Ticks of 100 ns within the second, as the time-span "g" form writes them (trailing zeros cut).
  const auto ticks = (duration_cast<nanoseconds>(now.time_since_epoch()).count() % 1000000000) / 100;
  char buf[48];
  int n = std::snprintf(buf, sizeof buf, "%d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  // On an exact second the fraction is left out together with its dot.
  if (ticks > 0) {
    char frac[16];
    // Padding to seven digits keeps the leading zeros that give the fraction its size: 50 ms is
    // 500000 ticks, written "0500000" and trimmed to "05", so 9:05:07 becomes "9:05:07.05".
    std::snprintf(frac, sizeof frac, "%07lld", static_cast<long long>(ticks));
    std::string f(frac);
    while (!f.empty() && f.back() == '0') f.pop_back();
    n += std::snprintf(buf + n, sizeof buf - static_cast<size_t>(n), ".%s", f.c_str());
  }
  std::string line(buf, static_cast<size_t>(n));
  line += " - ";
  line += message;
  Engine::Debug::Log(line);
}

void Dbg::LogWarning(std::string_view message, const Engine::Object* context) {
  Engine::Debug::LogWarning(message, context);
}
void Dbg::LogWarning(std::string_view message, EDebugPerson, const Engine::Object* context) {
  Engine::Debug::LogWarning(message, context);
}

// The verbosity check uses the parent type's setting, but the tag shows the name of the type
// passed in. The line is only built once the check succeeds.
void Dbg::MLog(const Engine::TypeInfo& managerType, std::string_view text) {
  if (MIsVerbose(managerType)) Engine::Debug::Log(TypedLine(managerType, text));
}

#endif
