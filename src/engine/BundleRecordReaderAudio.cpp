// The audio records of bundle files: clips and mixers (docs/bundles.md).
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Audio.h"
#include "engine/AudioMixer.h"
#include "engine/BundleFile.h"
#include "engine/BundleRecordReader.h"

namespace Engine {

namespace {

using Json = nlohmann::json;
using Values = std::map<std::string, float, std::less<>>;

// An integer field in [low, high], `fallback` when absent; false with `error` set otherwise.
bool ReadInt(const Json& j, const char* key, int low, int high, int fallback, int& out, std::string& error) {
  const auto it = j.find(key);
  // The fallback goes in before any check, so `out` has a defined value even when the read fails.
  out = fallback;
  if (it == j.end()) return true;
  // The type test comes first, so the number is only fetched from an integer; 2.0 is refused
  // because JSON keeps it as a floating-point number. The range is compared in 64 bits, before the
  // narrowing below: 2147483648 is refused here instead of wrapping to a negative int.
  if (!it->is_number_integer() || it->get<int64_t>() < low || it->get<int64_t>() > high) {
    error = std::string("'") + key + "' is not a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    return false;
  }
  out = static_cast<int>(it->get<int64_t>());
  return true;
}

bool ReadBool(const Json& j, const char* key, bool fallback, bool& out, std::string& error) {
  const auto it = j.find(key);
  out = fallback;
  if (it == j.end()) return true;
  if (!it->is_boolean()) {
    error = std::string("'") + key + "' is not true or false";
    return false;
  }
  out = it->get<bool>();
  return true;
}

// {name: number} with finite numbers.
bool ReadValues(const Json& j, const std::string& what, Values& out, std::string& error) {
  if (!j.is_object()) {
    error = what + " is not an object of numbers";
    return false;
  }
  // Entries are stored as they pass, so a failure leaves the earlier ones in `out`; the caller
  // must drop the map when this answers false.
  for (const auto& [key, value] : j.items()) {
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
      error = what + ": '" + key + "' is not a finite number";
      return false;
    }
    out[key] = value.get<float>();
  }
  return true;
}

}  // namespace

// Every field is read into a local before the clip is made, so a bad field answers null with
// `error` set and leaves no half-filled asset behind. Absent fields take their defaults:
// {"samples": 88200, "channels": 2} gives a preloaded clip at 44100.
AudioClip* BundleRecordReader::MakeAudioClip(const BundleRecord& r, const std::string& name, std::string& error) {
  const Json& m = r.meta;
  constexpr int kMax = std::numeric_limits<int32_t>::max();
  int samples = 0, channels = 1, frequency = 44100, loadFrames = 0;
  bool preload = true, fails = false, refuse = false;
  // The chain stops at the first failing read, so `error` names that field and is not overwritten
  // by a later one.
  if (!ReadInt(m, "samples", 0, kMax, 0, samples, error) || !ReadInt(m, "channels", 1, 16, 1, channels, error) ||
      !ReadInt(m, "frequency", 1, 1000000, 44100, frequency, error) ||
      !ReadInt(m, "loadFrames", 0, 1000000, 0, loadFrames, error) ||
      !ReadBool(m, "preloadAudioData", true, preload, error) || !ReadBool(m, "loadFails", false, fails, error) ||
      !ReadBool(m, "refuseLoad", false, refuse, error))
    return nullptr;
  auto* clip = Asset::Make<AudioClip>(name, samples, channels, frequency, preload);
  clip->loadFrames = loadFrames;
  clip->loadFails = fails;
  clip->refuseLoad = refuse;
  return clip;
}

AudioMixer* BundleRecordReader::MakeAudioMixer(const BundleRecord& r, const std::string& name, std::string& error) {
  const Json j = BundleFile::ParseJson(r.blob, "the mixer", error);
  // A failed parse is told by the text in `error`, not by the value returned.
  if (!error.empty()) return nullptr;
  if (!j.is_object()) {
    error = "the mixer is not an object";
    return nullptr;
  }
  std::vector<std::string> groups;
  const auto g = j.find("groups");
  if (g != j.end()) {
    // 256 groups pass and 257 are refused. An absent list is no error and leaves `groups` empty.
    if (!g->is_array() || g->size() > 256) {
      error = "'groups' is not a list of at most 256 names";
      return nullptr;
    }
    for (const Json& n : *g) {
      // The type must be tested before get_ref, which throws when the value is not a string.
      if (!n.is_string() || n.get_ref<const std::string&>().empty()) {
        error = "'groups' holds an entry that is not a name";
        return nullptr;
      }
      groups.push_back(n.get<std::string>());
    }
  }
  Values parameters;
  if (const auto p = j.find("parameters"); p != j.end() && !ReadValues(*p, "'parameters'", parameters, error))
    return nullptr;
  std::map<std::string, Values> snapshots;
  if (const auto s = j.find("snapshots"); s != j.end()) {
    if (!s->is_object() || s->size() > 256) {
      error = "'snapshots' is not an object of at most 256 snapshots";
      return nullptr;
    }
    // Indexing creates the snapshot before its values are read, so an empty object still yields a
    // snapshot, one without values.
    for (const auto& [snapshot, values] : s->items())
      if (!ReadValues(values, "snapshot '" + snapshot + "'", snapshots[snapshot], error)) return nullptr;
  }
  std::string output;
  if (const auto o = j.find("output"); o != j.end()) {
    if (!o->is_string()) {
      error = "'output' is not a group name";
      return nullptr;
    }
    output = o->get<std::string>();
  }
  AudioMixer* mixer = AudioMixer::Make(name, groups, parameters, snapshots);
  // Only a group whose name equals `output` exactly is taken from the matches; if several do, the
  // last one stays. Without an exact match the mixer is still returned and its output group is
  // left as Make set it.
  if (!output.empty())
    for (AudioMixerGroup* group : mixer->FindMatchingGroups(output))
      if (group->name() == output) mixer->outputAudioMixerGroup = group;
  return mixer;
}

}  // namespace Engine
