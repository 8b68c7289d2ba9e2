/*
 * Feeds lines from two origins, the scripted "line" event and an optional LineSource, into
 * Deliver, which applies the filter and calls the receiver.
 */
#include "engine/SystemLog.h"

#include <utility>

#include "engine/AsciiText.h"
#include "engine/BuildSettings.h"
#include "engine/LineSource.h"

namespace Engine {

SystemLog::SystemLog() : ScriptedLayer("SystemLog") {
  OnEvent("line", [this](std::span<const std::string> arguments) {
    std::string line;
    for (const std::string& a : arguments) line += (line.empty() ? "" : " ") + a;
    Deliver(line);
  });
}

// Defined here, where LineSource is complete, because the unique_ptr must be able to delete it.
SystemLog::~SystemLog() = default;

void SystemLog::Start(Receiver receiver, std::string_view arguments) {
  Call("Start");
  // The old source goes first, so it cannot deliver to the new receiver.
  source_.reset();
  receiver_ = std::move(receiver);
  filter_.clear();
  for (std::string_view word : SplitAsciiWords(arguments)) filter_.emplace_back(word);
  const std::string path = BuildSettings::GetString("systemLog.source", "");
  if (!path.empty()) source_ = std::make_unique<LineSource>(path, [this](const std::string& line) { Deliver(line); });
}

void SystemLog::Stop() {
  Call("Stop");
  source_.reset();
  receiver_ = nullptr;
}

void SystemLog::Deliver(const std::string& line) {
  if (!receiver_) return;
  bool wanted = filter_.empty();
  // A plain case-sensitive substring test; one matching word is enough.
  for (const std::string& word : filter_) wanted = wanted || line.find(word) != std::string::npos;
  if (wanted) receiver_(line);
}

}  // namespace Engine
