// Any remote-setting text: it reads as a record or is refused with the record left empty; a record
// written back as JSON reads again to the same record.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzLog.h"
#include "FuzzRuntime.h"
#include "engine/JsonUtility.h"
#include "net/analytics/RemoteTestSetting.h"

namespace {

bool Same(const RemoteTestSetting& a, const RemoteTestSetting& b) {
  return a.testActive == b.testActive && a.testType == b.testType && a.windowName == b.windowName &&
         a.testData == b.testData;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  SharedFuzzRuntime("kvrt-fuzz-remote-setting-XXXXXX");
  const std::string text(reinterpret_cast<const char*>(data), size);
  RemoteTestSetting record;
  record.testData = "stale";
  std::string error;
  if (!RemoteTestSetting::Parse(text, record, error)) {
    if (error.empty() || !Same(record, RemoteTestSetting{})) std::abort();
    return 0;
  }
  RemoteTestSetting again;
  if (!RemoteTestSetting::Parse(Engine::JsonUtility::ToJson(record), again, error) || !Same(record, again)) std::abort();
  return 0;
}
