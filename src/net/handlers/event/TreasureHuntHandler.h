#pragma once
// Handler of the raw treasure-hunt replies; keeps the local player's set of running hunts and
// each avatar's hunt in step with the server.
// - "jl": the set becomes the def ids from element 2 on that the treasure hunt chart knows (the
//   others are logged); "Nework.jl".
// - "js": "Nework.js", then the hunt's mini-game is joined ("mj" "20979", "0", "0").
// - "jc" (2 outcome, "0" a failure that changes nothing, 3 hunt def id) and "jf" (2 outcome, 3
//   hunt def id, 4 prize def id, "0" for none, else 5 chest index, 6 chest type, 7 contents):
//   the hunt leaves the set and the avatars; "Nework.jc" / "Nework.jf" with "success" and
//   "defID". A failed "jf" posts "success" false alone.
// - "jerr": element 2 under "Network.jerr" as "error".
// Missing elements and text in a number field throw before anything changes.
#include <memory>
#include <string>
#include <vector>

namespace Xt {

class TreasureHuntHandler {
 public:
  using Fields = std::shared_ptr<const std::vector<std::string>>;

  static void HandleList(const Fields& data);
  static void HandleStart(const Fields& data);
  static void HandleCancel(const Fields& data);
  static void HandleFinish(const Fields& data);
  static void HandleError(const Fields& data);
};

}  // namespace Xt
