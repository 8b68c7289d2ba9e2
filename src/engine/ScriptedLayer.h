#pragma once
// Base of the engine's stand-ins for outside kits the machine has no library for (embedded web
// view, ad SDKs, install attribution, AR, vector animations): each keeps a log of the calls made
// on it and fires its events when a test or the input script says, by event name. They make no
// network traffic, keep nothing, and write nothing to the log but refusals and event names.
// Threads: main thread only.
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class ScriptedLayer {
 public:
  using Handler = std::function<void(std::span<const std::string> arguments)>;

  explicit ScriptedLayer(std::string name);
  virtual ~ScriptedLayer();
  ScriptedLayer(const ScriptedLayer&) = delete;
  ScriptedLayer& operator=(const ScriptedLayer&) = delete;

  const std::string& layerName() const { return name_; }
  // The calls made so far, one line each ("Load https://a.example/").
  const std::vector<std::string>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

  // Fires event `event` with text arguments; false (and a logged warning) when the layer has no
  // such event or the arguments do not read.
  bool Fire(std::string_view event, std::span<const std::string> arguments = {});
  std::vector<std::string> EventNames() const;

  // Fires `event` on every live layer named `layer` (the input script's "layer" command); false
  // when there is none.
  static bool FireOn(std::string_view layer, std::string_view event, std::span<const std::string> arguments = {});

 protected:
  void Call(std::string line) { calls_.push_back(std::move(line)); }
  // Declares event `event`; its handler answers false through `Reject` when arguments are wrong.
  void OnEvent(std::string event, Handler handler) { events_[std::move(event)] = std::move(handler); }
  [[noreturn]] static void Reject(std::string_view why);

 private:
  std::string name_;
  std::vector<std::string> calls_;
  std::map<std::string, Handler, std::less<>> events_;
};

}  // namespace Engine
