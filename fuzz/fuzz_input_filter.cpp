// A text field's filter on arbitrary bytes: the first byte picks the field's purpose, the first
// line after it is the pattern (the chart's setting), the rest is typed into the field. Whatever
// the pattern (bad ones only log), filtering never lengthens the text and the cursor stays in it.
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "FuzzRuntime.h"
#include "engine/GameObject.h"
#include "ui/input/UIInputKV.h"
#include "util/TextUtf16.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  SharedFuzzRuntime("kvrt-fuzz-input-filter-XXXXXX");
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
  Engine::Object::DestroyImmediate(field->gameObject());
  return 0;
}
