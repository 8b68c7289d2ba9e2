// URLs from manifests and server configuration as the download code writes them into logs and
// reports: no query string, fragment or credentials may survive.
#include <cctype>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "content/http/CoreHTTPRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string url(reinterpret_cast<const char*>(data), size);
  const std::string shown = CoreHTTPRequest::UrlForLogs(url);
  FUZZ_CHECK(shown.size() <= url.size());
  FUZZ_CHECK(shown.find_first_of("?#") == std::string::npos);
  // The authority shown (after "scheme://", or "//" when scheme-relative) holds no user information.
  // A scheme is letters, digits, '+', '-' or '.' from the start, beginning with a letter.
  size_t scheme = shown.find("://");
  for (size_t i = 0; scheme != std::string::npos && i < scheme; ++i) {
    const auto c = static_cast<unsigned char>(shown[i]);
    if (!(std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.')))) scheme = std::string::npos;
  }
  if (scheme == 0) scheme = std::string::npos;
  const size_t host = scheme != std::string::npos ? scheme + 3 : (shown.rfind("//", 0) == 0 ? 2 : 0);
  const std::string authority = shown.substr(host, shown.find('/', host) - host);
  FUZZ_CHECK(authority.find('@') == std::string::npos);
  FUZZ_CHECK(CoreHTTPRequest::UrlForLogs(shown) == shown);
  // Credentials put in front of the input, with or without a scheme, never survive.
  if (url.find("user:pw@") == std::string::npos) {
    for (const char* prefix : {"//user:pw@", "https://user:pw@", "user:pw@"})
      FUZZ_CHECK(CoreHTTPRequest::UrlForLogs(prefix + url).find("user:pw@") == std::string::npos);
  }
  return 0;
}
