// Chat messages searched against a small item-name index. Input: one byte for the label kit
// (rich text or widget kit), then the message. A message naming no item comes back unchanged;
// otherwise the shown message, with the added colour markup removed and the escapes of the
// player's markup undone, is the message (invalid UTF-8 read as the decoder reads it).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "FuzzLog.h"
#include "FuzzRuntime.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/GlobalDef.h"
#include "data/defs/LocalizationDef.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "util/SharedUtils.h"
#include "util/TextUtf16.h"

namespace {

class FuzzChatHost : public Engine::Behaviour {
  KVRT_TYPE(FuzzChatHost, Engine::Behaviour, "FuzzChatHost")
};

template <class TChart>
TChart* MakeChart(const char* name) {
  TChart* chart = Engine::GameObject::Create(name)->AddComponent<TChart>();
  chart->SetInstance();
  return chart;
}

void BuildIndex() {
  Engine::Runtime& runtime = SharedFuzzRuntime("kvrt-fuzz-chat-XXXXXX");
  auto* globals = MakeChart<GlobalChartData>("globals");
  for (const char* id : {"37344", "37391"}) {
    auto def = std::make_shared<GlobalDef>();
    def->defID = id;
    def->boolValue = true;
    globals->CacheDef(def);
  }
  auto* texts = MakeChart<LocalizationChartData>("texts");
  auto* items = MakeChart<AvatarAccessoryChartData>("items");
  int id = 100;
  for (const char* name : {"sofa", "Cozy Sofa", " lamp ", "[b]", "<i>", "Äpfel", "a"}) {
    auto text = std::make_shared<LocalizationDef>();
    text->defID = std::to_string(id + 1000);
    text->localizedString = name;
    texts->CacheDef(text);
    auto def = std::make_shared<AvatarAccessoryDef>();
    def->defID = std::to_string(id++);
    def->localizedNameID = text->defID;
    items->CacheDef(def);
  }
  Engine::GameObject::Create("host")->AddComponent<FuzzChatHost>()->StartCoroutine(
      SharedUtils::SetupAvailablePurchasables());
  runtime.RunFrames(2);
}

// The shown message without the game's markup and with the player's markup restored; false when
// it holds a bracket or angle sequence that is neither.
bool Unmarked(std::string_view shown, bool richText, std::string& out) {
  const std::vector<std::pair<std::string_view, std::string_view>> forms =
      richText ? std::vector<std::pair<std::string_view, std::string_view>>{{"<noparse><</noparse>", "<"},
                                                                             {"<color=#002eff>", ""},
                                                                             {"</color>", ""}}
               : std::vector<std::pair<std::string_view, std::string_view>>{{"[[]", "["}, {"[42f1f4]", ""}, {"[-]", ""}};
  const char open = richText ? '<' : '[';
  size_t i = 0;
  while (i < shown.size()) {
    if (shown[i] != open) {
      out += shown[i++];
      continue;
    }
    bool matched = false;
    for (const auto& [form, plain] : forms) {
      if (shown.substr(i, form.size()) == form) {
        out += plain;
        i += form.size();
        matched = true;
        break;
      }
    }
    if (!matched) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  static const bool built = (BuildIndex(), true);
  (void)built;
  FuzzInput in(data, size);
  const bool richText = (in.Byte() & 1) != 0;
  const std::string_view message = in.Rest();
  std::vector<std::shared_ptr<PurchasableDef>> found;
  std::string shown;
  const bool named = SharedUtils::GetMessageAndGetPurchasableFromMessage(message, found, shown, richText);
  if (!named) {
    if (shown != message || !found.empty()) std::abort();
    return 0;
  }
  if (found.empty()) std::abort();
  std::string plain;
  if (!Unmarked(shown, richText, plain) || plain != TextUtf16::ValidUtf8(std::string(message))) std::abort();
  return 0;
}
