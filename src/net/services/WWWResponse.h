#pragma once
// The result of a web request: the HTTP status and the body as text, or (-1, "") when the request
// got no answer (time-out, connection or data error).
#include <cstdint>
#include <string>

struct WWWResponse {
  int32_t status = -1;
  std::string text;
};
