/*
 * Success is the one positive value and each failure is negative. The numbers are written out, so
 * adding or reordering names leaves existing values unchanged; they are not contiguous.
 */
#pragma once
// The outcome of a log-in: success or the server's failure status.
#include <cstdint>

enum class LoginStatus : int32_t {
  Success = 1,
  Error_CredentialsInvalid = -10,
  Error_InUse = -11,
  Error_AccountMaintenance = -12,
  Error_Connection = -14,
  Error_Suspended = -15,
  Error_ServerMaintenance = -16,
  Error_Banned = -17,
  Error_ClientVersionMismatch = -24,
  Error_AccountExpired = -25,
  Error_AccountDisabled = -26,
  Error_UserInterrupted2FA = -27,
  Error_ServerVersionMismatch = -30,
  Error_ServerNotFound = -31,
  Error_TokenExpired = -500,
  Error_RenameRequired = -501,
  Error_Unknown = -1000,
};
