#include "net/analytics/URIObj.h"

#include "model/UserInfoMe.h"
#include "net/analytics/EpochUtils.h"
#include "net/connection/NetworkManager.h"
#include "util/InvariantNumber.h"

std::string URIObj::Clean(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '\'' || c == ' ') continue;
    out += c == ',' || c == ';' || c == '\\' || c == '"' ? 'x' : c;
  }
  return out;
}

void URIObj::init(const std::string& uri, const std::string& param, int32_t value, int32_t duration) {
  _dbUserID = UserInfo::Me::DbUserId;
  _sessionID = NetworkManager::instance() ? NetworkManager::SessionID() : 0;
  _timestampUTCSec = EpochUtils::getNowUTCSecondsLong();
  _URI = Clean(uri);
  _param = Clean(param);
  _value = value;
  _duration = duration;
}

std::string URIObj::ToString() const {
  return Invariant::ToString(_dbUserID) + "|" + Invariant::ToString(_sessionID) + "|" +
         Invariant::ToString(_timestampUTCSec) + "|" + _URI + "|" + _param + "|" + Invariant::ToString(_value) + "|" +
         Invariant::ToString(_duration);
}
