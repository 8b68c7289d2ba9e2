/*
 * Formats log lines and passes them to the registered sinks. The Debug helpers funnel into
 * Debug::Write, which holds one mutex while the default sink and then each added sink takes the
 * line, in the order they were added. Because that mutex is not recursive, a sink must not log, or
 * add or remove sinks, from inside its Write.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "engine/Object.h"

namespace Engine {

namespace {
std::mutex gMutex;
// Never destroyed, like the default sink: a static runtime's teardown may still log.
std::vector<LogSink*>& Sinks() {
  static std::vector<LogSink*>& sinks = *new std::vector<LogSink*>;
  return sinks;
}
// Atomic because SetDefaultSinkEnabled changes it without taking gMutex.
std::atomic<bool> gDefaultEnabled{true};
}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
  }
  // Reached only by a value outside the enum, such as one made by a cast.
  return "?";
}

void StderrLogSink::Write(LogLevel level, std::string_view message, const Object* context) {
  // Levels compare by their numeric order, so a minimum of Warning drops Info alone.
  if (level < minimum_) return;
  if (context)
    std::fprintf(stderr, "[%s] %.*s (%s)\n", ToString(level), static_cast<int>(message.size()), message.data(),
                 context->name().c_str());
  else
    std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()), message.data());
}

// Copies the text, since the view need not outlive the call; the context stays a bare pointer,
// which may dangle once its object is gone.
void RecordingLogSink::Write(LogLevel level, std::string_view message, const Object* context) {
  std::lock_guard lock(mutex_);
  lines_.push_back(Line{level, std::string(message), context});
}

std::vector<RecordingLogSink::Line> RecordingLogSink::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

void RecordingLogSink::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

// An empty text matches every line, as find returns 0 for it.
size_t RecordingLogSink::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
    return l.message.find(text) != std::string::npos;
  }));
}

size_t RecordingLogSink::Count(std::string_view text, LogLevel level) const {
  std::lock_guard lock(mutex_);
  return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
    return l.level == level && l.message.find(text) != std::string::npos;
  }));
}

std::string RecordingLogSink::Dump() const {
  std::lock_guard lock(mutex_);
  std::string out;
  for (const auto& l : lines_) {
    out += '[';
    out += ToString(l.level);
    out += "] ";
    out += l.message;
    out += '\n';
  }
  return out;
}

void Debug::Write(LogLevel level, std::string_view message, const Object* context) {
  std::lock_guard lock(gMutex);
  if (gDefaultEnabled) DefaultSink().Write(level, message, context);
  for (LogSink* sink : Sinks()) sink->Write(level, message, context);
}

void Debug::Log(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Debug::LogWarning(std::string_view message, const Object* context) {
  Write(LogLevel::Warning, message, context);
}
void Debug::LogError(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }
void Debug::LogException(const std::exception& e, const Object* context) {
  Write(LogLevel::Exception, e.what(), context);
}
void Debug::LogException(std::exception_ptr e, const Object* context) {
  // Rethrowing is the way to reach the exception behind the pointer; e must not be null. Types not
  // derived from std::exception have no what() to read and get a fixed text.
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    LogException(ex, context);
  } catch (...) {
    Write(LogLevel::Exception, "unknown exception", context);
  }
}

void Debug::AddSink(LogSink* sink) {
  std::lock_guard lock(gMutex);
  Sinks().push_back(sink);
}
// Waits for a write in progress, so once it returns the sink gets no more lines from Debug. A sink
// that was added twice is dropped entirely.
void Debug::RemoveSink(LogSink* sink) {
  std::lock_guard lock(gMutex);
  auto& s = Sinks();
  s.erase(std::remove(s.begin(), s.end(), sink), s.end());
}
StderrLogSink& Debug::DefaultSink() {
  static StderrLogSink& sink = *new StderrLogSink;
  return sink;
}
void Debug::SetDefaultSinkEnabled(bool enabled) { gDefaultEnabled = enabled; }

}  // namespace Engine
