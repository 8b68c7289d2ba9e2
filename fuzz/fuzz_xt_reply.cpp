// Any bytes as server replies into the router with the whole route table: the first byte sets
// the loading flag, whether the local user exists, the current level's type and whether the
// den shown is the own; the rest is
// split at '\n' into replies and each reply at '%' into its fields. Every typed route builds its
// payload when delivered, so payloads are fuzzed as their routes land. Only the reader's own
// errors (a field past the end, a field that is no number of the type) may leave the router;
// held replies are offered again with the flags turned, and none is lost without a delivery.
#include <cstdint>
#include <memory>
#include <string_view>

#include "FuzzAccessoryDefs.h"
#include "FuzzInput.h"
#include "FuzzLog.h"
#include "FuzzReaderErrors.h"
#include "FuzzRuntime.h"
#include "core/LoadingManager.h"
#include "dens/DenManager.h"
#include "engine/GameObject.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/XtReader.h"
#include "net/replies/XtRouter.h"

namespace {

int32_t gLevelType = -1;

LoadingManager& SharedLoadingManager() {
  static LoadingManager* manager = [] {
    SharedFuzzRuntime("kvrt-fuzz-xt-reply-XXXXXX");
    auto* m = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    m->InitInternal();
    Xt::RouteSeams::currentLevelType = [] { return gLevelType; };
    InstallFuzzAccessoryDefs();
    return m;
  }();
  return *manager;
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
  DenManager::SetShownDen((flags & 16) != 0, UserInfo::Me::User());
  while (!in.Empty()) {
    const std::string_view reply = in.Until('\n');
    auto fields = XtReader::Split(reply);
    GuardedReaderErrors([&] { Xt::XtRouter::OnStringMessage(std::move(fields)); });
  }
  const size_t held = Xt::XtRouter::QueuedMessages().size();
  LoadingManager::SetQueueMessages(false);
  gLevelType = 7;
  UserInfo::Me::SetUser(UserInfo::Create("fuzz", UserNameStatus::Moderated, 1));
  // Each failing held reply leaves the queue, so this ends within one pass per reply.
  for (size_t pass = 0; pass <= held && !Xt::XtRouter::QueuedMessages().empty(); ++pass)
    GuardedReaderErrors([] { Xt::XtRouter::DequeueMessages(); });
  FUZZ_CHECK(Xt::XtRouter::QueuedMessages().empty());
  UserInfo::Clear();
  return 0;
}
