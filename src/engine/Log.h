#pragma once
// Engine log: levels, an optional context object, pluggable sinks (standard error by default,
// a recording sink for tests).
// Threads: Debug, AddSink and RemoveSink take calls from any thread (worker threads log too);
// writes are serialised, so a sink sees one line at a time. A worker logs without a context
// object: objects belong to the main thread.
#include <atomic>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3 };

const char* ToString(LogLevel level);

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view message, const Object* context) = 0;
};

// Writes "[level] message" lines to standard error from a minimum level on. Sinks are written
// from any thread; each keeps its own state thread-safe.
class StderrLogSink final : public LogSink {
 public:
  explicit StderrLogSink(LogLevel minimum = LogLevel::Info) : minimum_(minimum) {}
  void SetMinimum(LogLevel minimum) { minimum_ = minimum; }
  void Write(LogLevel level, std::string_view message, const Object* context) override;

 private:
  std::atomic<LogLevel> minimum_;
};

// Keeps every line; for tests.
class RecordingLogSink final : public LogSink {
 public:
  struct Line {
    LogLevel level;
    std::string message;
    const Object* context;
  };
  void Write(LogLevel level, std::string_view message, const Object* context) override;
  // A copy: other threads may be writing.
  std::vector<Line> Lines() const;
  void Clear();
  // Lines whose message contains `text` (any level, or exactly `level`).
  size_t Count(std::string_view text) const;
  size_t Count(std::string_view text, LogLevel level) const;
  bool Contains(std::string_view text) const { return Count(text) > 0; }
  // All messages joined with newlines, for failure output.
  std::string Dump() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

// Static facade; routes to the sinks registered with the log (the default sink writes to
// standard error until replaced).
class Debug {
 public:
  static void Log(std::string_view message, const Object* context = nullptr);
  static void LogWarning(std::string_view message, const Object* context = nullptr);
  static void LogError(std::string_view message, const Object* context = nullptr);
  static void LogException(const std::exception& e, const Object* context = nullptr);
  static void LogException(std::exception_ptr e, const Object* context = nullptr);
  static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

  // Sinks are not owned. With no sink added, lines go to a standard-error sink.
  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);
  static StderrLogSink& DefaultSink();
  static void SetDefaultSinkEnabled(bool enabled);
};

}  // namespace Engine
