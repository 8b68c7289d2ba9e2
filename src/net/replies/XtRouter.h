#pragma once
// The reply router. A reply (its fields, element 0 the command code) is looked up in the route
// table, filled once on first use: a code without a route is dropped without a trace; a reply
// whose route's rule holds it waits unparsed in the hold queue; otherwise a raw route's handler
// gets the fields and a typed route's handler gets the payload built from them at that moment.
// DequeueMessages offers every held reply again, oldest first; those still held keep their
// order. The router catches nothing: its two callers (the connection manager's event delivery
// and the network manager's frame update) do.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/replies/XtMessage.h"

namespace Xt {

// Queueing rules: true = hold the reply now.
struct ShouldQueue {
  static bool Never() { return false; }
  static bool WhileLoading();
  static bool InMinigameOrLoading();
  static bool InMenuLoginOrLoading();
  static bool WhileLoadingUnlessInMenu();
  static bool WhileLoadingOrAvatarLoading();
  static bool UntilHaveUser();
};

// What the rules read of the room manager's current level and of the local avatar's mesh,
// installed by their owners; unset they read as "no current level" and "mesh built". Loading is
// the loading manager's QueueMessages flag.
struct RouteSeams {
  static constexpr int32_t kLevelMinigame = 1;
  static constexpr int32_t kLevelMainMenu = 20;
  // The current level's type, or -1 when there is no room manager or no current level.
  inline static int32_t (*currentLevelType)() = nullptr;
  // True while the local avatar's mesh has not finished building (asked only when the local
  // avatar exists).
  inline static bool (*localAvatarMeshBuilding)() = nullptr;
};

class XtRouter {
 public:
  using Fields = XtMessage::Fields;
  using FieldsPtr = std::shared_ptr<const Fields>;
  using XtHandlerOld = std::function<void(const FieldsPtr&)>;
  using XtHandler = std::function<void(const std::shared_ptr<XtMessage>&)>;
  using XtFactory = std::shared_ptr<XtMessage> (*)(FieldsPtr);
  using ShouldQueuePredicate = bool (*)();
  struct MessageRouteInfo;
  // A held reply with the route it was held by.
  struct HeldReply {
    FieldsPtr data;
    const MessageRouteInfo* route = nullptr;
  };
  using Queue = std::vector<HeldReply>;

  struct MessageRouteInfo {
    XtHandlerOld handler;    // raw routes
    XtHandler handlerMsg;    // typed routes
    ShouldQueuePredicate shouldQueue = &ShouldQueue::WhileLoading;
    XtFactory msgType = nullptr;  // none on raw routes
    std::string handlerClass;
    std::string payloadClass;
    bool allowRedundant = false;
    bool IsRaw() const { return msgType == nullptr; }
  };

  // Typed routes: the payload T is built from the fields; the handler takes it as a T.
  template <class T>
  static void AddRoute(std::string_view code, std::string_view handlerClass,
                       std::function<void(const std::shared_ptr<T>&)> handler,
                       ShouldQueuePredicate rule = &ShouldQueue::WhileLoading, bool allowRedundant = false) {
    MessageRouteInfo info;
    info.msgType = [](FieldsPtr fields) -> std::shared_ptr<XtMessage> { return std::make_shared<T>(std::move(fields)); };
    info.handlerMsg = [h = std::move(handler)](const std::shared_ptr<XtMessage>& message) {
      h(CastPayload<T>(message));
    };
    info.payloadClass = T::StaticType().fullName;
    Register(code, handlerClass, std::move(info), rule, allowRedundant);
  }
  static void AddRoute(std::string_view code, std::string_view handlerClass, XtHandlerOld handler,
                       ShouldQueuePredicate rule = &ShouldQueue::WhileLoading, bool allowRedundant = false);

  static void OnStringMessage(FieldsPtr data) { OnStringMessage(std::move(data), queued_); }
  static void OnStringMessage(FieldsPtr data, Queue& queue);
  static void DequeueMessages();

  // Fills the table and registers its resend intervals, once; every use of the router does.
  static void EnsureTable();
  // The route of a code, or null; fills the table on first use.
  static const MessageRouteInfo* FindRoute(std::string_view code);
  static void ForEachRoute(const std::function<void(std::string_view, const MessageRouteInfo&)>& visit);
  static const Queue& QueuedMessages() { return queued_; }
  // Forgets the held replies and the table (tests); the next use fills it again.
  static void ResetForTesting();

  template <class T>
  static std::shared_ptr<T> CastPayload(const std::shared_ptr<XtMessage>& message) {
    if (!message || (&message->GetType() != &T::StaticType() && !message->GetType().Is(T::StaticType())))
      throw InvalidCastError(message ? message->GetType().fullName : "null", T::StaticType().fullName);
    return std::static_pointer_cast<T>(message);
  }

 private:
  static void Route(FieldsPtr data, const MessageRouteInfo& route, Queue& queue);
  static void Deliver(FieldsPtr data, const MessageRouteInfo& route);
  static void Register(std::string_view code, std::string_view handlerClass, MessageRouteInfo info,
                       ShouldQueuePredicate rule, bool allowRedundant);

  inline static Queue queued_;

};

// Fills the table in its order (XtRouteTable.cpp).
void BuildRouteTable();

}  // namespace Xt
