#pragma once
// Handler of the mystery trade answers: posts each payload unchanged, by type.
#include <memory>

class MysteryTradeOfferItemMessage;
class MysteryTradeGetItemsMessage;
class MysteryTradeClaimItemMessage;

namespace Xt {

class MysteryTradeHandler {
 public:
  static void HandleOfferItem(const std::shared_ptr<MysteryTradeOfferItemMessage>& message);
  static void HandleGetItems(const std::shared_ptr<MysteryTradeGetItemsMessage>& message);
  static void HandleClaimItem(const std::shared_ptr<MysteryTradeClaimItemMessage>& message);
};

}  // namespace Xt
