#pragma once
// Handler of the likes replies: the new like ids and the showcased items, posted by class name.
#include <memory>

class CreateNewLikeMasterblockHashIdMessage;
class CreateNewLikeMasterpieceHashIdMessage;
class ShowcaseMasterItemsMessage;

namespace Xt {

class LikesCounterHandler {
 public:
  static void HandleCreateLikeNewMasterpieceHashId(const std::shared_ptr<CreateNewLikeMasterpieceHashIdMessage>& message);
  static void HandleCreateLikeNewMasterblockHashId(const std::shared_ptr<CreateNewLikeMasterblockHashIdMessage>& message);
  static void HandleShowcaseMasterItemsRequest(const std::shared_ptr<ShowcaseMasterItemsMessage>& message);
};

}  // namespace Xt
