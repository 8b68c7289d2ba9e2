// Any bytes as server replies into the router with the whole route table: the first byte sets
// the loading flag, whether the local user exists and the current level's type; the rest is
// split at '\n' into replies and each reply at '%' into its fields. Every typed route builds its
// payload when delivered, so payloads are fuzzed as their routes land. Only the reader's own
// errors (a field past the end, a field that is no number of the type) may leave the router;
// held replies are offered again with the flags turned, and none is lost without a delivery.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "FuzzLog.h"
#include "core/LoadingManager.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/XtReader.h"
#include "net/replies/XtRouter.h"
#include "util/InvariantNumber.h"

namespace fs = std::filesystem;

namespace {

int32_t gLevelType = -1;

// Made once per process and never destroyed, so that the clean-up at exit can still read it.
LoadingManager& SharedLoadingManager() {
  static LoadingManager* manager = [] {
    std::string pattern = (fs::temp_directory_path() / "kvrt-fuzz-xt-reply-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    static const std::string root = pattern;
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(root, ec);
    });
    Engine::Debug::SetDefaultSinkEnabled(false);
    Engine::RuntimeOptions o;
    o.dataRoot = root;
    o.clock = std::make_shared<Engine::SimulatedClock>();
    new Engine::Runtime(std::move(o));
    auto* m = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    m->InitInternal();
    Xt::RouteSeams::currentLevelType = [] { return gLevelType; };
    return m;
  }();
  return *manager;
}

// Routes, or offers the held replies again; a documented reader error is the only way out.
template <class F>
void Guarded(F&& route) {
  try {
    route();
  } catch (const XtReadError&) {
  } catch (const Invariant::FormatError&) {
  } catch (const Invariant::OverflowError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  SharedLoadingManager();
  FuzzInput in(data, size);
  const uint8_t flags = in.Byte();
  const int32_t levels[] = {-1, 1, 20, 7};
  gLevelType = levels[(flags >> 2) & 3];
  LoadingManager::SetQueueMessages((flags & 1) != 0);
  UserInfo::Clear();
  if (flags & 2) UserInfo::Me::SetUser(UserInfo::Create("fuzz", UserNameStatus::Moderated, 1));
  while (!in.Empty()) {
    const std::string_view reply = in.Until('\n');
    auto fields = XtReader::Split(reply);
    Guarded([&] { Xt::XtRouter::OnStringMessage(std::move(fields)); });
  }
  const size_t held = Xt::XtRouter::QueuedMessages().size();
  LoadingManager::SetQueueMessages(false);
  gLevelType = 7;
  UserInfo::Me::SetUser(UserInfo::Create("fuzz", UserNameStatus::Moderated, 1));
  // Each failing held reply leaves the queue, so this ends within one pass per reply.
  for (size_t pass = 0; pass <= held && !Xt::XtRouter::QueuedMessages().empty(); ++pass)
    Guarded([] { Xt::XtRouter::DequeueMessages(); });
  FUZZ_CHECK(Xt::XtRouter::QueuedMessages().empty());
  UserInfo::Clear();
  return 0;
}
