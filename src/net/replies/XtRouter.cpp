#include "net/replies/XtRouter.h"

#include <unordered_map>
#include <utility>

#include "core/CoreLoadingManager.h"
#include "core/logging/Dbg.h"
#include "model/UserInfoMe.h"
#include "net/NetActors.h"
#include "net/connection/NetworkManager.h"

namespace Xt {

namespace {

struct CodeHash {
  using is_transparent = void;
  size_t operator()(std::string_view code) const { return std::hash<std::string_view>{}(code); }
};

using Table = std::unordered_map<std::string, XtRouter::MessageRouteInfo, CodeHash, std::equal_to<>>;

Table& TheTable() {
  static Table table;
  return table;
}

bool gTableBuilt = false;
bool gBuilding = false;

bool Loading() { return CoreLoadingManager::QueueMessages(); }
int32_t LevelType() { return RouteSeams::currentLevelType ? RouteSeams::currentLevelType() : -1; }

}  // namespace

bool ShouldQueue::WhileLoading() { return Loading(); }
bool ShouldQueue::InMinigameOrLoading() { return Loading() || LevelType() < 0 || LevelType() == RouteSeams::kLevelMinigame; }
bool ShouldQueue::InMenuLoginOrLoading() {
  return Loading() || LevelType() < 0 || LevelType() == RouteSeams::kLevelMainMenu;
}
bool ShouldQueue::WhileLoadingUnlessInMenu() { return LevelType() != RouteSeams::kLevelMainMenu && Loading(); }
bool ShouldQueue::WhileLoadingOrAvatarLoading() {
  return Loading() ||
         (NetActors::LocalAvatarExists() && RouteSeams::localAvatarMeshBuilding && RouteSeams::localAvatarMeshBuilding());
}
bool ShouldQueue::UntilHaveUser() { return UserInfo::Me::User() == nullptr; }

void XtRouter::EnsureTable() {
  if (gTableBuilt || gBuilding) return;
  gBuilding = true;
  BuildRouteTable();
  gBuilding = false;
  gTableBuilt = true;
}

void XtRouter::Register(std::string_view code, std::string_view handlerClass, MessageRouteInfo info,
                        ShouldQueuePredicate rule, bool allowRedundant) {
  info.handlerClass = handlerClass;
  info.shouldQueue = rule;
  info.allowRedundant = allowRedundant;
  TheTable().insert_or_assign(std::string(code), std::move(info));
  if (allowRedundant) NetworkManager::AddRedudantCmdOverride(code, 0);
}

void XtRouter::AddRoute(std::string_view code, std::string_view handlerClass, XtHandlerOld handler,
                        ShouldQueuePredicate rule, bool allowRedundant) {
  MessageRouteInfo info;
  info.handler = std::move(handler);
  Register(code, handlerClass, std::move(info), rule, allowRedundant);
}

const XtRouter::MessageRouteInfo* XtRouter::FindRoute(std::string_view code) {
  EnsureTable();
  const Table& table = TheTable();
  const auto it = table.find(code);
  return it == table.end() ? nullptr : &it->second;
}

void XtRouter::ForEachRoute(const std::function<void(std::string_view, const MessageRouteInfo&)>& visit) {
  EnsureTable();
  for (const auto& [code, info] : TheTable()) visit(code, info);
}

void XtRouter::OnStringMessage(FieldsPtr data, Queue& queue) {
  if (!data || data->empty()) return;
  const MessageRouteInfo* route = FindRoute(data->front());
  if (route) Route(std::move(data), *route, queue);
}

void XtRouter::Route(FieldsPtr data, const MessageRouteInfo& route, Queue& queue) {
  if (route.shouldQueue()) {
    queue.push_back({std::move(data), &route});
    return;
  }
  Deliver(std::move(data), route);
}

void XtRouter::Deliver(FieldsPtr data, const MessageRouteInfo& route) {
  if (route.IsRaw()) route.handler(data);
  else route.handlerMsg(route.msgType(std::move(data)));
}

void XtRouter::DequeueMessages() {
  // The network manager's first per-frame update fills the table (and its resend intervals) at
  // the latest.
  EnsureTable();
  // One pass compacts the queue in place: entries still held move down to `write`, in order.
  // Entries are taken by index, so a reply routed during the pass (appended to the queue) is
  // offered in the same pass. The rules read state that only delivered handlers change, so a
  // rule's answer is reused until the next delivery. When a delivery throws, the failing entry
  // is dropped and the entries not yet offered stay behind the kept ones, in order.
  size_t write = 0;
  size_t next = 0;
  const MessageRouteInfo* lastRoute = nullptr;
  ShouldQueuePredicate lastRule = nullptr;
  bool lastHeld = false;
  // The queue's storage, read again after every call out (a handler may route new replies).
  HeldReply* items = queued_.data();
  size_t size = queued_.size();
  const MessageRouteInfo* delivering = nullptr;
  try {
    while (next < size) {
      const size_t at = next++;
      const MessageRouteInfo* route = items[at].route;
      if (route != lastRoute) {
        lastRoute = route;
        if (route->shouldQueue != lastRule) {
          lastRule = route->shouldQueue;
          lastHeld = lastRule();
          items = queued_.data();
          size = queued_.size();
        }
      }
      if (lastHeld) {
        if (write != at) items[write] = std::move(items[at]);
        ++write;
        continue;
      }
      HeldReply entry = std::move(items[at]);
      delivering = entry.route;
      Deliver(std::move(entry.data), *entry.route);
      delivering = nullptr;
      // Whatever the handler changed, every rule is asked again.
      lastRoute = nullptr;
      lastRule = nullptr;
      items = queued_.data();
      size = queued_.size();
    }
  } catch (...) {
    if (delivering)
      Dbg::LogError("#Net# A held reply to " + delivering->handlerClass + " (" +
                    (delivering->payloadClass.empty() ? std::string("raw") : delivering->payloadClass) +
                    ") failed and is dropped");
    queued_.erase(queued_.begin() + static_cast<std::ptrdiff_t>(write),
                  queued_.begin() + static_cast<std::ptrdiff_t>(next));
    throw;
  }
  queued_.resize(write);
}

void XtRouter::ResetForTesting() {
  queued_.clear();
  TheTable().clear();
  gTableBuilt = false;
}

}  // namespace Xt
