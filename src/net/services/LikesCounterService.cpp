/*
 * Asks the likes web service for an item's like count or for one user's like, and hashes the bytes
 * of creations. Each question builds an address, starts a GET and leaves the answer to its
 * response method, which calls the callback first and then posts a bus message tagged with the
 * item. The hash functions stand apart from this and use no network.
 */
#include "net/services/LikesCounterService.h"

#include <openssl/evp.h>

#include <nlohmann/json.hpp>
#include <utility>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "net/connection/KVRTServerEnvironment.h"
#include "net/connection/NetworkManager.h"
#include "net/services/GetItemLikeMessages.h"
#include "net/services/WebServicePaths.h"
#include "net/services/WebUtils.h"
#include "util/InvariantNumber.h"

namespace {

constexpr std::string_view kService = "LikesCounterService";

// The field of a 200 answer; none (logged) when the answer is no JSON object or the field has
// another type.
template <class T>
std::optional<T> ReadField(const std::string& body, const char* name, T fallback) {
  const auto json = WebServicePaths::ParseObject(kService, body);
  if (!json) return std::nullopt;
  try {
    // A missing field is no error: value() returns the fallback, so an empty object counts as 0
    // likes or not liked and is still posted. Only a value that cannot be converted, such as text
    // for the count, throws.
    return json->value(name, fallback);
  } catch (const nlohmann::json::exception&) {
    Dbg::LogError(std::string(kService) + ": the answer's \"" + name + "\" has the wrong type; ignored");
    return std::nullopt;
  }
}

}  // namespace

std::string LikesCounterService::GetEndpoint(std::string_view path) {
  const KVRTServerEnvironment* environment = WebServicePaths::Environment();
  // The two parts are joined without a separator, so the configured base has to end in its own
  // slash. Without an environment the result is the bare path.
  return (environment ? environment->likesCounterServiceURL : std::string()) + std::string(path);
}

void LikesCounterService::GetLikeCount(const std::string& itemUuid, CountCallback callback) {
  const std::string address = GetEndpoint("like/count/" + WebServicePaths::EscapePiece(itemUuid));
  // The lambda keeps its own copies of the id and the callback, because it may run after the
  // caller's references are gone.
  WebUtils::Start(WebUtils::WebRequestGet(address, [itemUuid, callback = std::move(callback)](const WWWResponse& r) {
    OnCountResponse(itemUuid, r, callback);
  }));
}

void LikesCounterService::GetLikeStatus(const std::string& itemUuid, const std::string& userUuid,
                                        StatusCallback callback) {
  const std::string address = GetEndpoint("like/status/" + WebServicePaths::EscapePiece(itemUuid) + "/" +
                                          WebServicePaths::EscapePiece(userUuid));
  WebUtils::Start(WebUtils::WebRequestGet(address, [itemUuid, callback = std::move(callback)](const WWWResponse& r) {
    OnStatusResponse(itemUuid, r, callback);
  }));
}

void LikesCounterService::OnCountResponse(const std::string& itemUuid, const WWWResponse& response,
                                          const CountCallback& callback) {
  if (response.status != 200) {
    // The callback cannot tell this 0 from a real count of 0; the difference shows only in that no
    // message is posted.
    if (callback) callback(LikeCountResponse{0});
    return;
  }
  const auto likes = ReadField<int32_t>(response.text, "likes", 0);
  // The callback is not called on this path, so a caller must not rely on getting an answer to
  // each question.
  if (!likes) return;
  if (callback) callback(LikeCountResponse{*likes});
  GetItemLikeCountMessage message(itemUuid, *likes);
  CoreMessageManager::SendTaggedMessage(message);
}

void LikesCounterService::OnStatusResponse(const std::string& itemUuid, const WWWResponse& response,
                                           const StatusCallback& callback) {
  if (response.status != 200) {
    if (callback) callback(LikeStatusResponse{false});
    return;
  }
  const auto liked = ReadField<bool>(response.text, "liked", false);
  // Tests whether a value was read, not what it is: an answer of false passes on to the callback
  // and the message.
  if (!liked) return;
  if (callback) callback(LikeStatusResponse{*liked});
  GetItemLikeStatusMessage message(itemUuid, *liked);
  CoreMessageManager::SendTaggedMessage(message);
}

std::string LikesCounterService::GetHash(std::span<const uint8_t> bytes) {
  // The buffer has room for the largest digest OpenSSL produces; length then holds the size
  // actually written, 16 bytes for MD5.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // The high half of the byte comes first, so 0x3F becomes "3f" and a small byte such as 0x05
    // keeps its leading zero.
    text += kHex[digest[i] >> 4];
    text += kHex[digest[i] & 0xF];
  }
  return text;
}

std::optional<std::string> LikesCounterService::GetHash(const std::vector<uint8_t>* bytes) {
  // Only a null pointer gives no hash. An empty buffer goes on and gets the digest of zero bytes,
  // which is also 32 digits.
  if (!bytes) {
    Dbg::LogError("Buffer was null when trying to create a master item hash!");
    return std::nullopt;
  }
  // The explicit span selects the other overload, the one that does the hashing.
  return GetHash(std::span<const uint8_t>(*bytes));
}
