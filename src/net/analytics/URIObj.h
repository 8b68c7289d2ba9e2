#pragma once
// One analytics event line: database user id, session id, Unix time in seconds, URI, parameter,
// value and duration, joined by '|'. The URI and the parameter are cleaned: apostrophes and spaces
// removed; ',', ';', '\' and '"' become 'x'.
#include <cstdint>
#include <string>

class URIObj {
 public:
  void init(const std::string& uri, const std::string& param, int32_t value, int32_t duration);
  std::string ToString() const;
  static std::string Clean(const std::string& text);

  int32_t _dbUserID = 0;
  int32_t _sessionID = 0;
  int64_t _timestampUTCSec = 0;
  std::string _URI;
  std::string _param;
  int32_t _value = 0;
  int32_t _duration = 0;
};
