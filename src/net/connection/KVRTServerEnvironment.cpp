/*
 * Turns build settings into one environment record per server tier. On first use All builds the
 * four fixed environments and then the developer machines, which start as copies of dev, and keeps
 * them in Slot. ForTier hands out references into that store, so changes made through them are
 * seen by later callers until ResetForTesting discards everything.
 */
#include "net/connection/KVRTServerEnvironment.h"

#include <map>
#include <optional>
#include <string_view>

#include "core/GlobalSettingsEnums.h"
#include "core/logging/Dbg.h"
#include "engine/BuildSettings.h"
#include "util/InvariantNumber.h"

namespace {

constexpr size_t kMaxDevMachines = 6;
constexpr int32_t kFirstDevMachineTier = 3;
constexpr int32_t kLastDevMachineTier = 12;

std::string Text(std::string_view env, std::string_view field, std::string_view fallback) {
  return Engine::BuildSettings::GetString(std::string(env) + "." + std::string(field), fallback);
}

// A missing setting quietly gives the fallback; one that does not parse is logged first.
int32_t Number(std::string_view env, std::string_view field, int32_t fallback) {
  const std::string name = std::string(env) + "." + std::string(field);
  const auto v = Engine::BuildSettings::Get(name);
  int32_t out = fallback;
  if (v && !Invariant::TryParseInt32(*v, out)) {
    Dbg::LogError("Setting " + name + " is no number; using " + std::to_string(fallback));
    // Set again in case the failed parse wrote to out.
    out = fallback;
  }
  return out;
}

// Only "true" and "1" switch a flag on. Any other text that is present, "TRUE" included, means
// false and not the fallback.
bool Flag(std::string_view env, std::string_view field, bool fallback) {
  const auto v = Engine::BuildSettings::Get(std::string(env) + "." + std::string(field));
  return v ? (*v == "true" || *v == "1") : fallback;
}

// The values that differ between tiers. All fills it by position, so the field order matters.
struct Defaults {
  std::string_view ingress;
  std::string_view sfs;
  int32_t sfsPort;
  bool debug;
  bool secure;
};

KVRTServerEnvironment Build(std::string_view env, const Defaults& d) {
  KVRTServerEnvironment e;
  e.webAPIURL = Text(env, "webAPIURL", "http://127.0.0.1/api/");
  e.authenticatorURL = Text(env, "authenticatorURL", "http://127.0.0.1/auth/");
  e.playerSessionDataURL = Text(env, "playerSessionDataURL", "http://127.0.0.1/session/");
  e.ingressURL = Text(env, "ingressURL", d.ingress);
  e.sfsURL = Text(env, "sfsURL", d.sfs);
  e.sfsPort = Number(env, "sfsPort", d.sfsPort);
  e.masterblockServiceURL = Text(env, "masterblockServiceURL", "http://127.0.0.1/masterblock/");
  e.musicSequencerServiceURL = Text(env, "musicSequencerServiceURL", "http://127.0.0.1/music/");
  e.likesCounterServiceURL = Text(env, "likesCounterServiceURL", "http://127.0.0.1/likes/");
  e.blueboxURL = Text(env, "blueboxURL", "");
  e.blueboxPort = Number(env, "blueboxPort", 80);
  e.isDebug = Flag(env, "isDebug", d.debug);
  e.isSecure = Flag(env, "isSecure", d.secure);
  // Follows the final sfsURL, so with no settings only envLocal, whose default host is not empty,
  // has it set.
  e.isUrlHardcoded = !e.sfsURL.empty();
  return e;
}

struct Environments {
  KVRTServerEnvironment prod, stage, dev, local;
  std::map<int32_t, KVRTServerEnvironment> devMachines;
};

// "envDevMachines": up to six "tier=host" entries (tiers 3 to 12) joined by ','.
void AddDevMachines(Environments& all) {
  const std::string list = Engine::BuildSettings::GetString("envDevMachines", "");
  size_t begin = 0;
  // Only stored machines count towards the limit, not rejected entries; once six are stored, the
  // rest of the list is not read.
  while (begin < list.size() && all.devMachines.size() < kMaxDevMachines) {
    size_t end = list.find(',', begin);
    if (end == std::string::npos) end = list.size();
    const std::string entry = list.substr(begin, end - begin);
    begin = end + 1;
    const size_t eq = entry.find('=');
    int32_t tier = 0;
    // Rejects a missing '=', a bad or out-of-range tier and an empty host. "3=hostA,13=hostB"
    // stores tier 3 and logs the second entry.
    if (eq == std::string::npos || !Invariant::TryParseInt32(entry.substr(0, eq), tier) ||
        tier < kFirstDevMachineTier || tier > kLastDevMachineTier || eq + 1 == entry.size()) {
      Dbg::LogError("Setting envDevMachines: entry \"" + entry + "\" is not tier=host with a tier from 3 to 12");
      continue;
    }
    // Starts from the finished dev record, so service addresses set for dev apply here too.
    KVRTServerEnvironment e = all.dev;
    // An empty ingress address makes isIngress() false, whatever dev uses.
    e.ingressURL.clear();
    e.sfsURL = entry.substr(eq + 1);
    e.sfsPort = 9339;
    e.isDebug = true;
    // Reads "envDevMachines.isSecure", one flag shared by all the machines.
    e.isSecure = Flag("envDevMachines", "isSecure", false);
    e.isUrlHardcoded = true;
    // A tier listed twice keeps its last host.
    all.devMachines[tier] = e;
  }
}

std::optional<Environments>& Slot() {
  static std::optional<Environments> all;
  return all;
}

Environments& All() {
  std::optional<Environments>& all = Slot();
  // Settings are read once here; later changes to them have no effect until the slot is reset.
  if (!all) {
    // The token crosses the internet from production, stage and dev: TLS there by default.
    all = Environments{Build("envProd", {"", "", 443, false, true}), Build("envStage", {"", "", 443, true, true}),
                       Build("envDev", {"127.0.0.1", "", 443, true, true}),
                       Build("envLocal", {"", "127.0.0.1", 9339, true, false}), {}};
    AddDevMachines(*all);
  }
  return *all;
}

}  // namespace

KVRTServerEnvironment& KVRTServerEnvironment::ForTier(ServerTier tier) {
  Environments& all = All();
  switch (tier) {
    case ServerTier::STAGE:
      return all.stage;
    case ServerTier::PROD:
      return all.prod;
    case ServerTier::LOCAL:
      return all.local;
    default:
      break;
  }
  // A tier without a configured machine falls back to the shared dev record, so changing the
  // result then changes dev itself.
  const auto it = all.devMachines.find(static_cast<int32_t>(tier));
  return it == all.devMachines.end() ? all.dev : it->second;
}

// Destroys the records, so references obtained from ForTier must not be used afterwards.
void KVRTServerEnvironment::ResetForTesting() { Slot().reset(); }
