/*
 * Signs request parameters by joining them into one text, adding the per-player and per-session
 * parts and encoding the HMAC digest. The list overload prepares the text and hands it to the text
 * overload, unless a fixed signature is set. Session id and UUID are read at each call, while the
 * key text is cached.
 */
#include "net/connection/HMACUtils.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "data/charts/GlobalChartData.h"
#include "engine/BuildSettings.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "util/Base64.h"
#include "util/InvariantNumber.h"

std::string HMACUtils::GetHMAC(const std::vector<std::string>& params, std::string_view cmd) {
  if (signature_) {
    lastSigned_ = {params, std::string(cmd)};
    return *signature_;
  }
  return GetHMAC(GetStringFromParams(params, cmd));
}

std::string HMACUtils::GetStringFromParams(const std::vector<std::string>& params, std::string_view cmd) {
  std::string text;
  for (const std::string& p : params) text += p;
  // These two commands are signed without '%', so the signed text can differ from the parameters
  // passed in.
  if (cmd == "re" || cmd == "#i") std::erase(text, '%');
  return text;
}

std::string HMACUtils::GetHMAC(std::string_view text) {
  const std::string key = GetSecretKey() + GetSecretSalt();
  const std::string message = std::string(text) + GetDataSalt();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
       message.size(), digest, &length);
  return Base64::Encode(std::string_view(reinterpret_cast<const char*>(digest), length));
}

std::string HMACUtils::GetSecretKey() {
  // Only a non-empty key is kept; an empty result is looked up again next time.
  if (secretKey_.empty()) {
    const std::string defId = Engine::BuildSettings::GetString("hmacKeyDefId", "");
    if (!defId.empty()) secretKey_ = keyLookup ? keyLookup(defId) : GlobalChartData::GetStringWithDefID(defId, "");
  }
  return secretKey_;
}

std::string HMACUtils::GetSecretSalt() { return Invariant::ToString(NetworkManager::SessionID()); }

std::string HMACUtils::GetDataSalt() { return UserInfo::Me::UUID; }

// An installed keyLookup stays in place.
void HMACUtils::ResetForTesting() {
  signature_.reset();
  secretKey_.clear();
  lastSigned_ = {};
}
