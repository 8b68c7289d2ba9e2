/*
 * Tracks every living layer and delivers named events to the handlers registered on it.
 * Construction and destruction maintain the list, FireOn picks layers from it by name, and Fire
 * runs the handler, turning a Reject thrown inside it into a logged warning and false.
 */
#include "engine/ScriptedLayer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Log.h"

namespace Engine {

namespace {
// A type of its own, so that Fire catches refusals only; other exceptions from a handler reach the
// caller.
struct Rejected : std::runtime_error {
  using std::runtime_error::runtime_error;
};
}  // namespace

namespace {
std::vector<ScriptedLayer*>& LiveLayers() {
  static std::vector<ScriptedLayer*> layers;
  return layers;
}
}  // namespace

ScriptedLayer::ScriptedLayer(std::string name) : name_(std::move(name)) { LiveLayers().push_back(this); }

ScriptedLayer::~ScriptedLayer() { std::erase(LiveLayers(), this); }

bool ScriptedLayer::FireOn(std::string_view layer, std::string_view event, std::span<const std::string> arguments) {
  const std::vector<ScriptedLayer*> layers = LiveLayers();  // a handler may make or drop layers
  bool found = false;
  for (ScriptedLayer* l : layers)
    if (l->name_ == layer && std::find(LiveLayers().begin(), LiveLayers().end(), l) != LiveLayers().end()) {
      // True means that a layer had the name, even if its Fire then answers false.
      found = true;
      l->Fire(event, arguments);
    }
  if (!found) Debug::LogWarning("No scripted layer named " + std::string(layer));
  return found;
}

void ScriptedLayer::Reject(std::string_view why) { throw Rejected(std::string(why)); }

bool ScriptedLayer::Fire(std::string_view event, std::span<const std::string> arguments) {
  const auto it = events_.find(event);
  if (it == events_.end()) {
    Debug::LogWarning(name_ + ": no event " + std::string(event));
    return false;
  }
  Debug::Log(name_ + ": " + std::string(event));
  try {
    it->second(arguments);
  } catch (const Rejected& r) {
    Debug::LogWarning(name_ + ": event " + std::string(event) + " refused: " + r.what());
    return false;
  }
  return true;
}

std::vector<std::string> ScriptedLayer::EventNames() const {
  std::vector<std::string> names;
  // The map is ordered by key, so names come out sorted, not in order of declaration.
  for (const auto& [name, handler] : events_) names.push_back(name);
  return names;
}

}  // namespace Engine
