/*
 * Loads the account and turns the outcome into a status: a normal return from Load is Success,
 * while a standard exception is caught here and not passed on.
 */
#include "net/LoginReplyHandler.h"

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "core/logging/Dbg.h"
#include "model/UserInfoMe.h"

LoginStatus LoginReplyHandler::Handle(const nlohmann::json& params) {
  try {
    UserInfo::Me::Load(params);
    return LoginStatus::Success;
  } catch (const LoginReplyError& e) {
    Dbg::LogError(std::string("Log-in failed: ") + e.what());
  } catch (const std::exception& e) {
    Dbg::LogError(std::string("Log-in failed: ") + e.what());
  }
  return LoginStatus::Error_ClientVersionMismatch;
}
