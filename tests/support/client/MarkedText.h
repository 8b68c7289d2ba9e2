#pragma once
// The packaged list as the build ships it: the marker, then base64 of AES-128-ECB (key: MD5 of
// the reader's key setting) over the zero-padded text, as `CDNParser::DeProcess` reads it.
#include <string>

namespace TestSupport {

std::string EncipherMarkedText(std::string plain);

}  // namespace TestSupport
