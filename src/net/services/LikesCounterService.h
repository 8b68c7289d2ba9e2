#pragma once
// The likes service (base: the current environment's likesCounterServiceURL; ids escaped as one
// path piece each):
//   GetLikeCount   GET <base>like/count/<item> answers {likes}; on 200 the callback gets it, then
//                  GetItemLikeCountMessage is posted by type, tagged with the item; otherwise the
//                  callback gets a count of 0 and nothing is posted.
//   GetLikeStatus  GET <base>like/status/<item>/<user> answers {liked}; on 200 the callback, then
//                  GetItemLikeStatusMessage tagged with the item; otherwise `liked` false, no post.
// A 200 answer that is no JSON object of that field is logged and calls nothing.
// GetHash: the MD5 digest of a creation's bytes as 32 lower-case hexadecimal digits; for no buffer
// it logs "Buffer was null when trying to create a master item hash!" and gives none.
// The game-server likes requests are LikesCounterXtHandler's. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/requests/LikesCounterXtHandler.h"
#include "net/services/WWWResponse.h"

struct LikeCountResponse {
  int32_t likes = 0;
};

struct LikeStatusResponse {
  bool liked = false;
};

class LikesCounterService {
 public:
  using CountCallback = std::function<void(const LikeCountResponse&)>;
  using StatusCallback = std::function<void(const LikeStatusResponse&)>;

  static void GetLikeCount(const std::string& itemUuid, CountCallback callback);
  static void GetLikeStatus(const std::string& itemUuid, const std::string& userUuid, StatusCallback callback);
  static std::string GetEndpoint(std::string_view path);
  static void OnCountResponse(const std::string& itemUuid, const WWWResponse& response, const CountCallback& callback);
  static void OnStatusResponse(const std::string& itemUuid, const WWWResponse& response,
                               const StatusCallback& callback);

  static std::string GetHash(std::span<const uint8_t> bytes);
  static std::optional<std::string> GetHash(const std::vector<uint8_t>* bytes);
};
