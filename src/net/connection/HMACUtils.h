#pragma once
// The signature of a signed request, least form: it keeps the last list it signed and returns the
// text set for it (empty by default) until the signing key and the message form are built.
#include <string>
#include <string_view>
#include <vector>

class HMACUtils {
 public:
  struct Signed {
    std::vector<std::string> params;
    std::string cmd;
  };
  static std::string GetHMAC(const std::vector<std::string>& params, std::string_view cmd) {
    lastSigned_ = {params, std::string(cmd)};
    return signature_;
  }
  static const Signed& LastSigned() { return lastSigned_; }
  static void SetSignatureForTesting(std::string signature) { signature_ = std::move(signature); }

 private:
  inline static Signed lastSigned_;
  inline static std::string signature_;
};
