#include "engine/SystemLog.h"

#include <utility>

#include "engine/BuildSettings.h"
#include "engine/LineSource.h"

namespace Engine {

namespace {
std::vector<std::string> FilterWords(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const size_t b = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > b) words.emplace_back(text.substr(b, i - b));
  }
  return words;
}
}  // namespace

SystemLog::SystemLog() : ScriptedLayer("SystemLog") {
  OnEvent("line", [this](std::span<const std::string> arguments) {
    std::string line;
    for (const std::string& a : arguments) line += (line.empty() ? "" : " ") + a;
    Deliver(line);
  });
}

SystemLog::~SystemLog() = default;

void SystemLog::Start(Receiver receiver, std::string_view arguments) {
  Call("Start");
  source_.reset();
  receiver_ = std::move(receiver);
  filter_ = FilterWords(arguments);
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
  for (const std::string& word : filter_) wanted = wanted || line.find(word) != std::string::npos;
  if (wanted) receiver_(line);
}

}  // namespace Engine
