#pragma once
// Handler of the numbered-item answers: posts each payload unchanged under "Network." and its
// command code.
#include <memory>

class MintGetRosterMessage;
class MintGetItemListMessage;
class MintGetItemInfoMessage;
class MintGetItemHistoryMessage;

namespace Xt {

class MintHandler {
 public:
  static void HandleGetMintRoster(const std::shared_ptr<MintGetRosterMessage>& message);
  static void HandleGetMintItemList(const std::shared_ptr<MintGetItemListMessage>& message);
  static void HandleGetMintItemInfo(const std::shared_ptr<MintGetItemInfoMessage>& message);
  static void HandleGetMintItemHistory(const std::shared_ptr<MintGetItemHistoryMessage>& message);
};

}  // namespace Xt
