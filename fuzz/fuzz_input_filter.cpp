// A text field's filter on arbitrary bytes: the first byte picks the field's purpose, the first
// line after it is the pattern (the chart's setting), the rest is typed into the field. Whatever
// the pattern (bad ones only log), filtering never lengthens the text and the cursor stays in it.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzInput.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "ui/input/UIInputKV.h"
#include "util/TextUtf16.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Root() {
  static const fs::path* root = [] {
    std::string pattern = (fs::temp_directory_path() / "kvrt-fuzz-input-filter-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(Root(), ec);
    });
    return new fs::path(pattern);
  }();
  return *root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::RuntimeOptions options;
  options.dataRoot = Root();
  options.threadPoolWorkers = 0;
  Engine::Runtime rt(options);
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t newline = rest.find('\n');
  const std::string_view pattern = rest.substr(0, newline);
  const std::string_view typed = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
  auto* field = Engine::GameObject::Create("field")->AddComponent<UIInputKV>();
  field->regexType = static_cast<InputRegexType>(data[0] % 7);
  field->characterLimit = data[0] >= 128 ? 0 : data[0] % 40;
  field->CompileRegex(pattern);
  const size_t before = TextUtf16::Length(typed);
  field->Insert(typed);
  const size_t after = TextUtf16::Length(field->text());
  FUZZ_CHECK(after <= before);
  FUZZ_CHECK(field->characterLimit == 0 || after <= static_cast<size_t>(field->characterLimit));
  FUZZ_CHECK(field->cursorPos() >= 0 && static_cast<size_t>(field->cursorPos()) <= after);
  field->DoBackspace();
  field->MoveCursorLeft();
  field->DoDelete();
  FUZZ_CHECK(static_cast<size_t>(field->cursorPos()) <= TextUtf16::Length(field->text()));
  return 0;
}
