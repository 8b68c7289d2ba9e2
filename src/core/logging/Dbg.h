#pragma once
// The program's logging facade. Errors and exceptions are always written; information lines and
// warnings exist only in development builds. Write those through the DBG_LOG... macros: in a
// release build (KVRT_RELEASE_LOG) the macros drop the whole call, argument evaluation included,
// and the development-only functions are not defined, so a direct call fails to link.
#include <cstdint>
#include <exception>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/TypeInfo.h"

namespace Engine {
class Object;
}

// Whom a line is meant for. Every line is written whatever the filter.
enum class EDebugPerson { ALL = 0 };

class Dbg {
 public:
  // --- always present ---
  static void ReleaseLog(std::string_view message, const Engine::Object* context = nullptr);

  static void LogError(std::string_view message, const Engine::Object* context = nullptr);
  static void LogError(std::string_view message, EDebugPerson person, const Engine::Object* context = nullptr);
  static void LogError(std::string_view message, const Engine::Object* context, EDebugPerson person);
  static void LogErrorWithOverride(std::string_view text, const Engine::Object* context = nullptr);

  static void LogException(const std::exception& error, const Engine::Object* context = nullptr);
  static void LogException(const std::exception& error, EDebugPerson person, const Engine::Object* context = nullptr);
  static void LogException(std::exception_ptr error, const Engine::Object* context = nullptr);
  static void LogExceptionWithOverride(const std::exception& error, const Engine::Object* context = nullptr);
  static void LogExceptionWithOverride(std::exception_ptr error, const Engine::Object* context = nullptr);

  // Error line plus the analytics event "LogError" {"error": message}.
  static void Report(std::string_view message);
  // Analytics event "BundleError" {"bundleID": id}; no log line.
  static void ReportBundleError(std::string_view bundleId);
  // Analytics event "TattleReport" {reportType: id}.
  static void ReportToTattle(std::string_view reportType, std::string_view id);

  static bool isDebugBuild();

  // The class directly below a manager base ("...ManagerBase...") in the manager's class chain.
  static const Engine::TypeInfo& MParentType(const Engine::TypeInfo& managerType);
  // Whether the stored setting "DebugVerbose_" + MParentType's name is 1.
  static bool MIsVerbose(const Engine::TypeInfo& managerType);
  static void MSetVerbose(const Engine::TypeInfo& managerType, bool verbose);
  // "# " + the class name without "Manager" + "# " + text, as an error.
  static void MLogError(const Engine::TypeInfo& managerType, std::string_view text);

  template <class T>
  static const Engine::TypeInfo& MParentType() {
    return MParentType(T::StaticType());
  }
  template <class T>
  static bool MIsVerbose() {
    return MIsVerbose(T::StaticType());
  }
  template <class T>
  static void MSetVerbose(bool verbose) {
    MSetVerbose(T::StaticType(), verbose);
  }
  template <class T>
  static void MLogError(std::string_view text) {
    MLogError(T::StaticType(), text);
  }

  // --- development builds only (call through the macros below) ---
  static void Log(std::string_view message);
  static void Log(std::string_view message, EDebugPerson person);
  // The form with a context object writes nothing.
  static void Log(std::string_view message, const Engine::Object* context);
  // Local time of day ("h:mm:ss[.fffffff]") + " - " + message.
  static void LogWithTime(std::string_view message);
  static void LogWarning(std::string_view message, const Engine::Object* context = nullptr);
  static void LogWarning(std::string_view message, EDebugPerson person, const Engine::Object* context = nullptr);
  // When the manager class is verbose: "# " + name without "Manager" + "# " + text.
  static void MLog(const Engine::TypeInfo& managerType, std::string_view text);
  template <class T>
  static void MLog(std::string_view text) {
    MLog(T::StaticType(), text);
  }

  // There is no editor to pause: a counted no-op.
  static void Break();
  // Stops in an attached debugger; without one, nothing.
  static void DebugBreak();
  // A line kept for the frame it was drawn in (there is no scene view to show it).
  struct DrawnLine {
    Engine::Vector3 start;
    Engine::Vector3 end;
    Engine::Color color;
    int32_t frame = 0;
  };
  static void DrawLine(const Engine::Vector3& start, const Engine::Vector3& end, const Engine::Color& color);
  static void DrawRay(const Engine::Vector3& start, const Engine::Vector3& direction, const Engine::Color& color);
  // The forms with a duration draw nothing.
  static void DrawRay(const Engine::Vector3&, const Engine::Vector3&, const Engine::Color&, float /*duration*/,
                      bool /*depthTest*/ = true) {}
  // The lines drawn in the current frame, and how often Break was called.
  static std::vector<DrawnLine> LinesOfThisFrame();
  static int32_t BreakCount();
};

#ifndef KVRT_RELEASE_LOG
#define DBG_LOG(...) ::Dbg::Log(__VA_ARGS__)
#define DBG_LOG_WITH_TIME(...) ::Dbg::LogWithTime(__VA_ARGS__)
#define DBG_LOG_WARNING(...) ::Dbg::LogWarning(__VA_ARGS__)
#define DBG_MLOG(T, ...) ::Dbg::MLog<T>(__VA_ARGS__)
#define DBG_BREAK() ::Dbg::Break()
#define DBG_DEBUG_BREAK() ::Dbg::DebugBreak()
#define DBG_DRAW_LINE(...) ::Dbg::DrawLine(__VA_ARGS__)
#define DBG_DRAW_RAY(...) ::Dbg::DrawRay(__VA_ARGS__)
#else
// The arguments stay in an unevaluated operand: nothing runs, and no variable looks unused.
#define KVRT_DBG_DROP(...) static_cast<void>(sizeof((__VA_ARGS__, 0)))
#define DBG_LOG(...) KVRT_DBG_DROP(__VA_ARGS__)
#define DBG_LOG_WITH_TIME(...) KVRT_DBG_DROP(__VA_ARGS__)
#define DBG_LOG_WARNING(...) KVRT_DBG_DROP(__VA_ARGS__)
#define DBG_MLOG(T, ...) (static_cast<void>(sizeof(T)), KVRT_DBG_DROP(__VA_ARGS__))
#define DBG_BREAK() static_cast<void>(0)
#define DBG_DEBUG_BREAK() static_cast<void>(0)
#define DBG_DRAW_LINE(...) KVRT_DBG_DROP(__VA_ARGS__)
#define DBG_DRAW_RAY(...) KVRT_DBG_DROP(__VA_ARGS__)
#endif
