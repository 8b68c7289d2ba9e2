/*
 * Fills the numbered-item messages by fixed element position instead of reading in sequence. The
 * list messages first pass their count through CountAt, which checks it against the reply's
 * length, and only then reserve space and compute where each entry starts. The first and width
 * given to CountAt must match the start and stride used in the loop after it.
 */
#include "net/replies/explorer/MintMessages.h"

#include "util/InvariantNumber.h"

namespace {

int32_t IntAt(const XtReader& data, int32_t index) { return Invariant::ParseInt32(data.At(index)); }

// The entry count at element 2, refused when the reply cannot hold that many entries of
// `width` fields from `first` on (so no list is sized by an unchecked count).
int32_t CountAt(const XtReader& data, int32_t first, int32_t width) {
  const int32_t count = IntAt(data, 2);
  if (count <= 0) return 0;
  // Computed in 64 bits because a count such as 1000000000 times 4 overflows int32_t. With first
  // 3, width 4 and count 2 the end is 11, so the reply must have elements 0 to 10.
  const int64_t end = first + static_cast<int64_t>(count) * width;
  if (end > static_cast<int64_t>(data.Buffer().size()))
    throw XtReadError("count " + Invariant::ToString(count) + " runs past the reply's end");
  return count;
}

}  // namespace

MintGetRosterMessage::MintGetRosterMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  const int32_t count = CountAt(Data, 3, 4);
  mintItemList.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    // Entry 0 starts at element 3 and entry 1 at element 7.
    const int32_t e = 3 + 4 * i;
    mintItemList.push_back({IntAt(Data, e), IntAt(Data, e + 1), IntAt(Data, e + 2), IntAt(Data, e + 3)});
  }
}

MintGetItemListMessage::MintGetItemListMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  defId = IntAt(Data, 3);
  totalFound = IntAt(Data, 4);
  const int32_t count = CountAt(Data, 5, 4);
  mintEntries.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const int32_t e = 5 + 4 * i;
    mintEntries.push_back({IntAt(Data, e), Data.At(e + 1), Data.At(e + 2), Data.At(e + 3) == "1"});
  }
}

MintGetItemInfoMessage::MintGetItemInfoMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  // Called only for its error: text in element 2 fails the message although the number is not
  // kept.
  IntAt(Data, 2);
  mintItemInfo = {IntAt(Data, 3), IntAt(Data, 4), Data.At(5), Data.At(6) == "1"};
  total = IntAt(Data, 7);
  found = IntAt(Data, 8);
  recycled = IntAt(Data, 9);
}

MintGetItemHistoryMessage::MintGetItemHistoryMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  const int32_t count = CountAt(Data, 3, 2);
  transactions.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const int32_t e = 3 + 2 * i;
    // The cast checks no range, so a number without a named kind is kept as it is and a switch
    // over it needs a default.
    transactions.push_back({IntAt(Data, e), static_cast<TransactionType>(IntAt(Data, e + 1))});
  }
}
