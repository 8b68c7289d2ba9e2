// Pack merchandise metadata of other players' items: the text is the "packCrest" and the "alpha"
// value set directly, and (after a mode byte) the metadata field of an item string, whose JSON
// values may be of any type. A crest is shown only with nine fields, the first nine of the text;
// an alpha only when the text is a 32-bit integer; nothing else is raised, nothing crashes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "FuzzLog.h"
#include "FuzzReaderErrors.h"
#include "FuzzRuntime.h"
#include "actors/PackAccessoryItem.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "engine/GameObject.h"
#include "model/InventoryItemInfo.h"
#include "net/wire/XtReader.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"

namespace {

size_t Commas(std::string_view text) {
  size_t n = 0;
  for (char c : text) n += c == ',';
  return n;
}

std::shared_ptr<AvatarAccessoryDef> MerchDefFor(const char* key) {
  auto def = std::make_shared<AvatarAccessoryDef>();
  def->defID = "4100";
  def->LoadLogic(std::string(R"({")") + key + R"(":true})");
  return def;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  (void)SharedFuzzRuntime("fuzz_item_metadata.XXXXXX");
  static const auto crestDef = MerchDefFor("packItem");
  static const auto alphaDef = MerchDefFor("alphaItem");
  static Engine::GameObject* model = [] {
    Engine::GameObject* m = Engine::GameObject::Create("model");
    Engine::GameObject* part = Engine::GameObject::Create("crest");
    part->transform()->SetParent(m->transform());
    part->AddComponent<PackAccessoryItem>();
    return m;
  }();
  auto* part = model->GetComponentInChildren<PackAccessoryItem>(true);
  FuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  const std::string text(in.Rest());

  InventoryItemInfo record;
  if (mode & 1) {
    XtReader reader = XtReader::FromPayload("1%0%" + text + "%");
    GuardedReaderErrors([&] { record.Parse(reader); });
  } else {
    record.SetMetaData("packCrest", text);
    record.SetMetaData("alpha", text);
  }
  part->shownCrest.reset();
  part->shownAlpha.reset();
  SharedUtils::HandlePackMerchItem(&record, model, crestDef.get());
  SharedUtils::HandlePackMerchItem(&record, model, alphaDef.get());
  const auto crestText = record.GetMetaDataString("packCrest");
  const auto alphaText = record.GetMetaDataString("alpha");
  FUZZ_CHECK(part->shownCrest.has_value() == (crestText && Commas(*crestText) >= 8));
  if (part->shownCrest && (mode & 1) == 0) FUZZ_CHECK(text.rfind(part->shownCrest->iconDefId, 0) == 0);
  int32_t alpha = 0;
  FUZZ_CHECK(part->shownAlpha.has_value() == (alphaText && Invariant::TryParseInt32(*alphaText, alpha)));
  if (part->shownAlpha) FUZZ_CHECK(*part->shownAlpha == alpha);
  return 0;
}
