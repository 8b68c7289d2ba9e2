// URLs from manifests and server configuration as the download code writes them into logs and
// reports: no query string, fragment or credentials may survive.
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "content/http/CoreHTTPRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string url(reinterpret_cast<const char*>(data), size);
  const std::string shown = CoreHTTPRequest::UrlForLogs(url);
  FUZZ_CHECK(shown.size() <= url.size());
  FUZZ_CHECK(shown.find_first_of("?#") == std::string::npos);
  // The authority shown holds no user information.
  const size_t scheme = shown.find("://");
  const size_t host = scheme == std::string::npos ? 0 : scheme + 3;
  const std::string authority = shown.substr(host, shown.find('/', host) - host);
  FUZZ_CHECK(authority.find('@') == std::string::npos);
  FUZZ_CHECK(CoreHTTPRequest::UrlForLogs(shown) == shown);
  return 0;
}
