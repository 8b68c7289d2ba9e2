/*
 * Keeps one shared instance per error number in a map that fills itself on first use. Each
 * definition is a static accessor that goes through DefineErrorCode, which first runs
 * InitializeErrorCodes, then looks the number up and creates the instance only when it is absent.
 * InitializeErrorCodes calls ErrorCode's own accessors and then the reads that subclasses handed
 * in through Definitions. The map owns the instances, so the references given out stay valid until
 * the registry is reset.
 */
#include "core/ErrorCode.h"

#include <algorithm>
#include <map>

#include "util/TextUtf16.h"

namespace {

// Both flags false means untouched; `initializing` marks a registration in progress, `initialized`
// a finished one. The map is ordered, which gives GetAllCodes its ascending result.
struct ErrorRegistry {
  std::map<int32_t, std::unique_ptr<ErrorCode>> lookup;
  bool initialized = false;
  bool initializing = false;
};

ErrorRegistry& registry() {
  static ErrorRegistry r;
  return r;
}

// Definition reads of every class, ErrorCode's own first.
std::vector<std::function<void()>>& definitionReads() {
  // Made on the first call, so a static registrar in another source file can add its reads during
  // static initialisation, whatever order the files are initialised in.
  static std::vector<std::function<void()>> reads;
  return reads;
}

// Empty or only the runtime's white space.
bool IsBlank(const std::string& text) { return TextUtf16::Trim(text).empty(); }

}  // namespace

// After the first registration an accessor only looks its number up and returns the shared
// instance; the text and flag passed again are then ignored.
#define KVRT_ERROR_CODE(Name, number, text, shown) \
  ErrorCode& ErrorCode::Name() { return DefineErrorCode<ErrorCode>(number, text, shown); }

// A new code needs a line here, a declaration in the class and an entry in kOwnDefinitions.
// Without that entry it registers only when its accessor is first called, and Get, Contains and
// GetAllCodes miss it until then.
KVRT_ERROR_CODE(None, 0, "No error", false)
KVRT_ERROR_CODE(DeviceUnsupported, 1, "Device is unsupported", true)
KVRT_ERROR_CODE(NoInternet, 2, "No internet", true)
KVRT_ERROR_CODE(CurrentStoreVersionNull, 3, "Current store version is null", true)
KVRT_ERROR_CODE(StoreVersionMismatchOfflineMode, 4, "Store version mismatch for offline mode", true)
KVRT_ERROR_CODE(StoreVersionMismatchOnlineMode, 5, "Store version mismatch for online mode", true)
KVRT_ERROR_CODE(UpdateInProgress, 6, "Update in progess", false)
KVRT_ERROR_CODE(DisconnectPopupClosedReset, 7, "Disconnect popup closed reset (instead of login screen)", false)
KVRT_ERROR_CODE(FailedBackgroundInternetCheck, 8, "Failed background internet check three times in a row", true)
KVRT_ERROR_CODE(LostServerConnection, 9, "Connection to the server was lost", true)
KVRT_ERROR_CODE(BundleDownloadFailure, 10, "Bundle download failure", true)
KVRT_ERROR_CODE(IncompatibleBundleFailure, 11, "Incompatible bundle failure", true)
KVRT_ERROR_CODE(FailedToFreeUpDiskSpace, 12, "Failed to free up disk space", true)
KVRT_ERROR_CODE(LoadedEmptyAssetBundle, 13, "Loaded empty asset bundle", true)
KVRT_ERROR_CODE(UnencryptedChartData, 14, "Unencrypted chart data", true)
KVRT_ERROR_CODE(ChangingLanguages, 15, "Changing languages", false)
KVRT_ERROR_CODE(DownloadManifestHashRetryExceeded, 16, "Download manifest hash retry count exceeded", true)
KVRT_ERROR_CODE(ServerManifestChanged, 17, "Server manifest changed", true)
KVRT_ERROR_CODE(ChartDownloadProgressStalled, 18, "Chart download progress stalled", true)
KVRT_ERROR_CODE(ChartDownloadFailure, 19, "Chart download failure", true)
KVRT_ERROR_CODE(DatabaseDoesNotExist, 20, "Database doesn't exist after download", true)
KVRT_ERROR_CODE(DatabaseFileDownloadRetryLimitExceeded, 21, "Database file download retry limit exceeded", true)
KVRT_ERROR_CODE(NoCachedDatabaseFileForcedOfflineMode, 22, "No cached database file for forced offline mode", true)
KVRT_ERROR_CODE(NoCachedHashForDatabaseFileOfflineMode, 23, "No cached hash for database for offline mode", true)
KVRT_ERROR_CODE(NoCachedDatabaseFileOfflineMode, 24, "No cached database file for offline mode", true)
KVRT_ERROR_CODE(LoadingTimeout, 25, "Loading timeout", true)
KVRT_ERROR_CODE(TarFailure, 26, "TAR failure", true)
KVRT_ERROR_CODE(HangingLoadingScreen, 27, "Hanging loading screen", true)
KVRT_ERROR_CODE(IdleUserTimeout, 28, "Idle User Timeout", false)

#undef KVRT_ERROR_CODE

namespace {
using Definition = ErrorCode& (*)();
// ErrorCode's definitions in declaration order.
constexpr Definition kOwnDefinitions[] = {
    &ErrorCode::None,
    &ErrorCode::DeviceUnsupported,
    &ErrorCode::NoInternet,
    &ErrorCode::CurrentStoreVersionNull,
    &ErrorCode::StoreVersionMismatchOfflineMode,
    &ErrorCode::StoreVersionMismatchOnlineMode,
    &ErrorCode::UpdateInProgress,
    &ErrorCode::DisconnectPopupClosedReset,
    &ErrorCode::FailedBackgroundInternetCheck,
    &ErrorCode::LostServerConnection,
    &ErrorCode::BundleDownloadFailure,
    &ErrorCode::IncompatibleBundleFailure,
    &ErrorCode::FailedToFreeUpDiskSpace,
    &ErrorCode::LoadedEmptyAssetBundle,
    &ErrorCode::UnencryptedChartData,
    &ErrorCode::ChangingLanguages,
    &ErrorCode::DownloadManifestHashRetryExceeded,
    &ErrorCode::ServerManifestChanged,
    &ErrorCode::ChartDownloadProgressStalled,
    &ErrorCode::ChartDownloadFailure,
    &ErrorCode::DatabaseDoesNotExist,
    &ErrorCode::DatabaseFileDownloadRetryLimitExceeded,
    &ErrorCode::NoCachedDatabaseFileForcedOfflineMode,
    &ErrorCode::NoCachedHashForDatabaseFileOfflineMode,
    &ErrorCode::NoCachedDatabaseFileOfflineMode,
    &ErrorCode::LoadingTimeout,
    &ErrorCode::TarFailure,
    &ErrorCode::HangingLoadingScreen,
    &ErrorCode::IdleUserTimeout,
};
}  // namespace

// Only stores the reads. They run in InitializeErrorCodes, so a registrar made after that has
// finished adds reads that wait until the registry is reset and filled again.
ErrorCode::Definitions::Definitions(std::vector<std::function<void()>> reads) {
  auto& all = definitionReads();
  for (auto& r : reads) all.push_back(std::move(r));
}

void ErrorCode::InitializeErrorCodes() {
  ErrorRegistry& r = registry();
  // The definitions called below come back here through DefineErrorCode. The `initializing` test
  // ends that inner call at once; without it the first definition would recurse without end.
  if (r.initialized || r.initializing) return;
  r.initializing = true;
  // A failing read propagates and leaves `initializing` set: registration is not retried.
  for (Definition d : kOwnDefinitions) d();
  for (const auto& read : definitionReads()) read();
  r.initialized = true;
  r.initializing = false;
}

// Checks everything before it writes a field, so an instance that throws here stays uninitialised
// and is never put in the map by DefineErrorCode.
void ErrorCode::InitializeErrorCode(int32_t code, const std::string& internalErrorText, bool isShownAsError) {
  if (IsBlank(internalErrorText)) throw std::invalid_argument("A value for \"internalErrorText\" must be provided");
  if (Find(code)) throw std::invalid_argument("Duplicate error code " + std::to_string(code));
  // The bounds are virtual and the object is fully constructed by now, so a subclass's own range
  // applies. Both ends are allowed: with the default range 999 passes and 1000 throws.
  const int32_t lower = ErrorCodeLowerBound();
  const int32_t upper = ErrorCodeUpperBound();
  if (code < lower || code > upper)
    throw std::invalid_argument("Error code " + std::to_string(code) + " is out of range [" + std::to_string(lower) +
                                ", " + std::to_string(upper) + "] for the ErrorCode class");
  code_ = code;
  internalErrorText_ = internalErrorText;
  isShownAsError_ = isShownAsError;
  subcode_.reset();
  isInitialized_ = true;
}

// Looks only at what is registered already and does not start the registration, so
// InitializeErrorCode can use it while the registry is being filled.
ErrorCode* ErrorCode::Find(int32_t code) {
  auto& lookup = registry().lookup;
  auto it = lookup.find(code);
  return it == lookup.end() ? nullptr : it->second.get();
}

void ErrorCode::Register(int32_t code, std::unique_ptr<ErrorCode> instance) {
  // emplace keeps an entry that already exists and would let the new instance be destroyed;
  // DefineErrorCode calls this only after Find came back empty.
  registry().lookup.emplace(code, std::move(instance));
}

void ErrorCode::ResetRegistryForTests() {
  ErrorRegistry& r = registry();
  // Destroys every instance, so references taken from the definitions before this call dangle. The
  // stored definition reads stay, which lets the registry fill again.
  r.lookup.clear();
  r.initialized = false;
  r.initializing = false;
}

std::vector<int32_t> ErrorCode::GetAllCodes() {
  InitializeErrorCodes();
  std::vector<int32_t> codes;
  codes.reserve(registry().lookup.size());
  for (const auto& [code, instance] : registry().lookup) codes.push_back(code);
  return codes;
}

bool ErrorCode::Contains(int32_t code) {
  InitializeErrorCodes();
  return Find(code) != nullptr;
}

ErrorCode& ErrorCode::Get(int32_t code) {
  // Fills the registry first, so a number can be found even when its accessor was never called.
  InitializeErrorCodes();
  ErrorCode* found = Find(code);
  if (!found) throw std::out_of_range("The given key '" + std::to_string(code) + "' was not present in the dictionary.");
  return *found;
}

// Tells a registered instance from a plainly constructed one. The bound methods do not call it,
// because InitializeErrorCode needs them before `isInitialized_` is set.
void ErrorCode::Guard() const {
  if (!isInitialized_)
    throw std::logic_error(
        "Attempting to access an uninitialized ErrorCode. Don't create ErrorCodes via a constructor, use "
        "ErrorCode.StaticReference");
}

ErrorCode& ErrorCode::WithSubCode(std::optional<std::string> subCode) {
  Guard();
  // The instance is shared, so the sub-code is seen by every holder of this code and stays until
  // the next call replaces or clears it.
  subcode_ = std::move(subCode);
  return *this;
}

int32_t ErrorCode::Code() const {
  Guard();
  return code_;
}
const std::optional<std::string>& ErrorCode::Subcode() const {
  Guard();
  return subcode_;
}
const std::string& ErrorCode::InternalErrorText() const {
  Guard();
  return internalErrorText_;
}
bool ErrorCode::IsShownAsError() const {
  Guard();
  return isShownAsError_;
}

// The sub-code follows the number after a dash, then the text after a space, and the full stop
// comes last: code 14 with its text gives "Error Code: 14 Unencrypted chart data."
std::string ErrorCode::ToString(bool displayInternalErrorText) const {
  Guard();
  std::string text = isShownAsError_ ? "Error Code" : "Code";
  text += ": ";
  text += std::to_string(code_);
  if (subcode_) text += "-" + *subcode_;
  if (displayInternalErrorText) text += " " + internalErrorText_;
  text += ".";
  return text;
}

bool ErrorCode::Equals(const ErrorCode* other) const {
  Guard();
  // Only the number counts: the sub-code, the text and the type are not compared.
  return other != nullptr && other->code_ == code_;
}

size_t ErrorCode::GetHashCode() const {
  Guard();
  // Hashes the number alone, in step with Equals, so equal codes have equal hashes.
  return std::hash<int32_t>{}(code_);
}
