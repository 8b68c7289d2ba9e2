#pragma once
// Registry of the numbered error codes attached to resets and their reports. Each code is one
// shared instance, registered on first use of the registry or of any definition.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class ErrorCode {
 public:
  // A plain constructor makes an instance that fails every operation; use the definitions.
  ErrorCode() = default;
  virtual ~ErrorCode() = default;
  ErrorCode(const ErrorCode&) = delete;
  ErrorCode& operator=(const ErrorCode&) = delete;

  // The definitions.
  static ErrorCode& None();
  static ErrorCode& DeviceUnsupported();
  static ErrorCode& NoInternet();
  static ErrorCode& CurrentStoreVersionNull();
  static ErrorCode& StoreVersionMismatchOfflineMode();
  static ErrorCode& StoreVersionMismatchOnlineMode();
  static ErrorCode& UpdateInProgress();
  static ErrorCode& DisconnectPopupClosedReset();
  static ErrorCode& FailedBackgroundInternetCheck();
  static ErrorCode& LostServerConnection();
  static ErrorCode& BundleDownloadFailure();
  static ErrorCode& IncompatibleBundleFailure();
  static ErrorCode& FailedToFreeUpDiskSpace();
  static ErrorCode& LoadedEmptyAssetBundle();
  static ErrorCode& UnencryptedChartData();
  static ErrorCode& ChangingLanguages();
  static ErrorCode& DownloadManifestHashRetryExceeded();
  static ErrorCode& ServerManifestChanged();
  static ErrorCode& ChartDownloadProgressStalled();
  static ErrorCode& ChartDownloadFailure();
  static ErrorCode& DatabaseDoesNotExist();
  static ErrorCode& DatabaseFileDownloadRetryLimitExceeded();
  static ErrorCode& NoCachedDatabaseFileForcedOfflineMode();
  static ErrorCode& NoCachedHashForDatabaseFileOfflineMode();
  static ErrorCode& NoCachedDatabaseFileOfflineMode();
  static ErrorCode& LoadingTimeout();
  static ErrorCode& TarFailure();
  static ErrorCode& HangingLoadingScreen();
  static ErrorCode& IdleUserTimeout();

  // Registers the code when it is new (T is ErrorCode or a subclass); returns the registered
  // instance. Throws std::invalid_argument for an empty text, a duplicate or a number out of
  // range, std::bad_cast when the registered instance is of another type.
  template <class T = ErrorCode>
  static T& DefineErrorCode(int32_t code, const std::string& internalErrorText, bool isShownAsError);

  // Sets (or, with nullopt, clears) the sub-code and returns this instance.
  ErrorCode& WithSubCode(std::optional<std::string> subCode);

  // Registered numbers in ascending order.
  static std::vector<int32_t> GetAllCodes();
  static bool Contains(int32_t code);
  // Throws std::out_of_range for an unregistered number.
  static ErrorCode& Get(int32_t code);

  int32_t Code() const;
  const std::optional<std::string>& Subcode() const;
  const std::string& InternalErrorText() const;
  bool IsShownAsError() const;

  // "Error Code: 14." / "Code: 7-abc Disconnect ...".
  std::string ToString() const { return ToString(false); }
  std::string ToString(bool displayInternalErrorText) const;

  // Same code number; false for none.
  bool Equals(const ErrorCode* other) const;
  size_t GetHashCode() const;
  friend bool operator==(const ErrorCode& a, const ErrorCode& b) { return a.Equals(&b); }

  virtual int32_t ErrorCodeLowerBound() const { return 0; }
  virtual int32_t ErrorCodeUpperBound() const { return 999; }

  // A subclass's definitions, read once each when the registry is first used. Declare one
  // static registrar per subclass: `static ErrorCode::Definitions defs{{&MyCode::Foo, ...}};`
  struct Definitions {
    explicit Definitions(std::vector<std::function<void()>> reads);
  };

  // Empties the registry (tests only; definitions register again on next use).
  static void ResetRegistryForTests();

 protected:
  static void InitializeErrorCodes();
  void InitializeErrorCode(int32_t code, const std::string& internalErrorText, bool isShownAsError);

 private:
  static ErrorCode* Find(int32_t code);
  static void Register(int32_t code, std::unique_ptr<ErrorCode> instance);
  void Guard() const;

  int32_t code_ = 0;
  std::optional<std::string> subcode_;
  std::string internalErrorText_;
  bool isShownAsError_ = false;
  bool isInitialized_ = false;
};

template <class T>
T& ErrorCode::DefineErrorCode(int32_t code, const std::string& internalErrorText, bool isShownAsError) {
  static_assert(std::is_base_of_v<ErrorCode, T>);
  InitializeErrorCodes();
  ErrorCode* existing = Find(code);
  if (!existing) {
    auto instance = std::make_unique<T>();
    static_cast<ErrorCode*>(instance.get())->InitializeErrorCode(code, internalErrorText, isShownAsError);
    existing = instance.get();
    Register(code, std::move(instance));
  }
  return dynamic_cast<T&>(*existing);
}
