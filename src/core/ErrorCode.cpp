#include "core/ErrorCode.h"

ErrorCode& ErrorCode::None() {
  static ErrorCode code(0, "No error", false);
  return code;
}

ErrorCode& ErrorCode::DisconnectPopupClosedReset() {
  static ErrorCode code(7, "Disconnect popup closed reset (instead of login screen)", false);
  return code;
}

ErrorCode& ErrorCode::FailedBackgroundInternetCheck() {
  static ErrorCode code(8, "Failed background internet check three times in a row", true);
  return code;
}

std::string ErrorCode::ToString(bool displayInternalErrorText) const {
  std::string out = "Error Code: " + std::to_string(code_);
  if (subCode_) out += "-" + *subCode_;
  if (displayInternalErrorText) out += " " + text_;
  return out + ".";
}
