#pragma once
// The signature of a signed request: Base64 of HMAC-SHA256 over the parameters concatenated
// (for "re" and "#i" without '%') followed by the local player's UUID, keyed with the signing key
// text followed by the session id in decimal. The key text is the global chart setting whose def
// id is the build setting "hmacKeyDefId"; without either, the session id alone is the key. The key
// text, once found, is kept for the process. Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class HMACUtils {
 public:
  static std::string GetHMAC(const std::vector<std::string>& params, std::string_view cmd);
  static std::string GetStringFromParams(const std::vector<std::string>& params, std::string_view cmd);
  // Base64(HMAC-SHA256(key text + session id, text + UUID)).
  static std::string GetHMAC(std::string_view text);
  static std::string GetSecretKey();
  static std::string GetSecretSalt();
  static std::string GetDataSalt();

  // Reads the key text of a def id (the global chart settings unless replaced).
  inline static std::function<std::string(const std::string& defId)> keyLookup;

  // Tests: a fixed signature instead of the computed one, and the last list signed under it.
  struct Signed {
    std::vector<std::string> params;
    std::string cmd;
  };
  static const Signed& LastSigned() { return lastSigned_; }
  static void SetSignatureForTesting(std::optional<std::string> signature) { signature_ = std::move(signature); }
  // Forgets the kept key text and the fixed signature.
  static void ResetForTesting();

 private:
  inline static Signed lastSigned_;
  inline static std::optional<std::string> signature_;
  inline static std::string secretKey_;
};
