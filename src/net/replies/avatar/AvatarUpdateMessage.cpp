/*
 * The constructor turns the flat reply into a vector of avatars, each with its own vector of
 * nodes. Fields are read strictly in sequence through the one reader, so each step must consume
 * exactly its own share. Nothing is posted or applied here; the nodes wait in Avatars.
 */
#include "net/replies/avatar/AvatarUpdateMessage.h"

#include <algorithm>
#include <utility>

#include "net/connection/NetworkManager.h"

namespace {

// Room for `count` records of at least `fields` fields each, never more than the reply can hold.
size_t Capacity(int32_t count, const XtReader& reader, size_t fields) {
  const size_t left = reader.Buffer().size() - reader.Position();
  // The reservation is capped by the fields left: a count of 1000 with 12 fields left and 5 per
  // node reserves 2. A negative count is caught before the cast, which would turn it into a huge
  // size.
  return count <= 0 ? 0 : std::min(static_cast<size_t>(count), left / fields);
}

// The tag of every relayed node in offline mode.
constexpr const char* kCloneTag = "CLONE";

}  // namespace

AvatarUpdateMessage::AvatarUpdateMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  if (Params().empty()) return;
  const bool fake = NetworkManager::IsFakeServerMode();
  const int32_t avatars = Data.ReadInt();
  Avatars.reserve(Capacity(avatars, Data, 2));
  for (int32_t a = 0; a < avatars; ++a) {
    Avatar& avatar = Avatars.emplace_back();
    avatar.IssUserIdString = Data.ReadString();
    const int32_t nodes = Data.ReadInt();
    avatar.Nodes.reserve(Capacity(nodes, Data, 5));
    for (int32_t n = 0; n < nodes; ++n) {
      AvatarUpdateNodeMessage& node = avatar.Nodes.emplace_back();
      node.IssUserIdString = fake ? kCloneTag : avatar.IssUserIdString;
      node.UpdateType = static_cast<AvatarUpdateType>(Data.ReadInt());
      node.Pos = Data.ReadVector3();
      node.Rot = Data.ReadInt();
      // These types carry one more field, which must be consumed here or the next node would start
      // reading at it.
      switch (node.UpdateType) {
        case AvatarUpdateType::Action:
        case AvatarUpdateType::SlideAction:
          node.ActionDefID = Data.ReadDefId();
          break;
        case AvatarUpdateType::Slide:
          node.SlideID = Data.ReadString();
          break;
        case AvatarUpdateType::Teleporter:
          node.TeleporterID = Data.ReadString();
          break;
        default:
          break;
      }
    }
  }
}
