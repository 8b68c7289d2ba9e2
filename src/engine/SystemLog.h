#pragma once
// The device's system log, as the developer console's log viewer reads it: started with a
// receiver and an argument text, it hands each system-log line to the receiver until stopped.
// A scripted layer (engine/ScriptedLayer.h) named "SystemLog".
//
// The lines come from the file or pipe named by the build setting "systemLog.source", read by a
// LineSource (engine/LineSource.h), and from the layer's event "line" (its arguments joined by
// blanks), which a test or the input script fires. The argument text is a filter: its words, when
// there are any, let through only lines containing one of them. Lines reach the receiver on the
// main thread, in order, once per frame. Lines are never written to the engine's log.
// Threads: main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ScriptedLayer.h"

namespace Engine {

class LineSource;

class SystemLog final : public ScriptedLayer {
 public:
  using Receiver = std::function<void(const std::string& line)>;

  SystemLog();
  ~SystemLog() override;

  // Starts (or restarts with a new receiver and filter) the delivery of lines.
  void Start(Receiver receiver, std::string_view arguments);
  // Ends the delivery; lines not yet handed over are dropped.
  void Stop();
  bool running() const { return static_cast<bool>(receiver_); }

 private:
  void Deliver(const std::string& line);

  Receiver receiver_;
  std::vector<std::string> filter_;
  std::unique_ptr<LineSource> source_;
};

}  // namespace Engine
