#pragma once
// The block-model service: GET <base>get/<uuid> (the uuid escaped as one path piece) answers
// {creatorUserId, moderated, data, uuid, creatorUUID}. `data` is the block model's creation text,
// or "$" and Base64 of a gzip stream of it. A 200 answer calls the callback with the block data
// (none for empty data) and then posts MasterBlockGetMessage by type, tagged with the uuid. Any
// other status calls the callback with none and posts nothing. An answer that is no JSON object,
// or "$" data that is not Base64 or gzip or inflates past MaxInflatedBytes, is logged and ends
// the handling: no callback, no post. The base is the current environment's
// masterblockServiceURL. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/services/WWWResponse.h"

struct MasterBlockItemInfoBlockData;

class MasterblockService {
 public:
  using BlockData = MasterBlockItemInfoBlockData;
  using Callback = std::function<void(std::shared_ptr<BlockData>)>;
  static constexpr size_t kChunkBytes = 4096;
  static constexpr int64_t kDefaultMaxInflatedBytes = 16 * 1024 * 1024;

  static void Get(const std::string& uuid, Callback callback);
  static std::string GetEndpoint(std::string_view path);
  // The answer of a GET, as the request's callback handles it.
  static void OnGetResponse(const std::string& uuid, const WWWResponse& response, const Callback& callback);
  // The creation text of a "data" field; none when it cannot be read (logged). Empty data gives
  // the empty text.
  static std::optional<std::string> DataText(std::string_view data);
  // A gzip stream inflated in kChunkBytes steps; none when damaged, truncated or longer than
  // `maxBytes`.
  static std::optional<std::string> Inflate(std::string_view gzip, int64_t maxBytes);
  // The build setting "blockModelMaxBytes", else the default.
  static int64_t MaxInflatedBytes();
};
