#pragma once
// Numbered error codes attached to resets. The entries the reset entry passes itself; the
// registry with every code comes with the error-code work.
#include <cstdint>
#include <optional>
#include <string>

class ErrorCode {
 public:
  ErrorCode(int32_t code, std::string internalErrorText, bool isShownAsError)
      : code_(code), text_(std::move(internalErrorText)), shownAsError_(isShownAsError) {}
  ErrorCode(const ErrorCode&) = delete;
  ErrorCode& operator=(const ErrorCode&) = delete;

  static ErrorCode& None();
  static ErrorCode& DisconnectPopupClosedReset();
  static ErrorCode& FailedBackgroundInternetCheck();

  ErrorCode& WithSubCode(std::optional<std::string> subCode) {
    subCode_ = std::move(subCode);
    return *this;
  }
  int32_t Code() const { return code_; }
  const std::optional<std::string>& Subcode() const { return subCode_; }
  const std::string& InternalErrorText() const { return text_; }
  bool IsShownAsError() const { return shownAsError_; }
  std::string ToString() const { return ToString(false); }
  std::string ToString(bool displayInternalErrorText) const;

 private:
  int32_t code_;
  std::string text_;
  bool shownAsError_;
  std::optional<std::string> subCode_;
};
