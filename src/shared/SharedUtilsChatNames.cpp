// Item names in chat: the index of linkable store items by lower-cased name and the search of a
// message against it. Messages are matched in UTF-16 units (lower-casing keeps positions), so
// the player's own capitals are kept in the coloured text.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/logging/Dbg.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/DenAudioChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/PetAccessoryChartData.h"
#include "data/charts/PotionChartData.h"
#include "data/defs/BaseDef.h"
#include "data/defs/PurchasableDef.h"
#include "engine/Routine.h"
#include "util/SharedUtils.h"
#include "util/TextUtf16.h"

namespace {

constexpr const char* kDetectItemNames = "37344";
constexpr const char* kRecordItemText = "37391";
constexpr size_t kDefsPerFrame = 50;

struct ChatNameEntry {
  std::shared_ptr<PurchasableDef> def;
  std::string name;         // lower-cased localized name
  std::string trimmed8;     // the name without surrounding white space
  std::u16string trimmed;   // the same in UTF-16 units, as searched
};

// Entries in insertion order; overwriting a def keeps its place.
struct ChatNameIndex {
  std::vector<ChatNameEntry> entries;
  std::unordered_map<const PurchasableDef*, size_t> byDef;

  void Set(const std::shared_ptr<PurchasableDef>& def, const std::string& name) {
    const std::string_view trimmedName = TextUtf16::Trim(name);
    ChatNameEntry entry{def, name, std::string(trimmedName), TextUtf16::ToUtf16(trimmedName)};
    const auto [it, added] = byDef.emplace(def.get(), entries.size());
    if (added)
      entries.push_back(std::move(entry));
    else
      entries[it->second] = std::move(entry);
  }
  void Clear() {
    entries.clear();
    byDef.clear();
  }
};

ChatNameIndex gChatNames;

// Indexes the def when it may be linked in chat and names a valid text; true when indexed.
bool IndexChatName(const std::shared_ptr<PurchasableDef>& def) {
  if (!def || !def->canLinkInChat || !BaseDef::isValidDefID(def->localizedNameID)) return false;
  gChatNames.Set(def, SharedUtils::FastToLower(def->GetLocalizedName()));
  return true;
}

template <class TChart>
std::vector<std::shared_ptr<PurchasableDef>> LinkableDefsOf() {
  std::vector<std::shared_ptr<PurchasableDef>> out;
  if (!TChart::HasInstance()) return out;
  // Every id of the chart's database; a chart built in memory has only its cached defs.
  std::vector<std::string> ids;
  if (TChart::instance()->DBConnection()) {
    ids = TChart::GetDefIDs();
  } else {
    for (const auto& def : TChart::instance()->defList()) ids.push_back(def->defID);
  }
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) out.push_back(TChart::GetDefWithDefID(*it));
  return out;
}

// The player's bracket or angle markup made plain text for the label kit.
void AppendEscaped(std::u16string& out, std::u16string_view text, bool richText) {
  for (const char16_t c : text) {
    if (richText && c == u'<')
      out += u"<noparse><</noparse>";
    else if (!richText && c == u'[')
      out += u"[[]";
    else
      out += c;
  }
}

bool IsAsciiChatName(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

std::u16string LowerChatUnits(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) c = TextUtf16::ToLowerInvariant(c);
  return out;
}

}  // namespace

Engine::Routine SharedUtils::SetupAvailablePurchasables() {
  if (!gChatNames.entries.empty()) co_return;
  const std::vector<std::vector<std::shared_ptr<PurchasableDef>>> charts = {
      LinkableDefsOf<DenAudioChartData>(), LinkableDefsOf<DenAccessoryChartData>(),
      LinkableDefsOf<AvatarAccessoryChartData>(), LinkableDefsOf<PetAccessoryChartData>(),
      LinkableDefsOf<PotionChartData>()};
  size_t indexed = 0;
  for (const auto& defs : charts) {
    for (const auto& def : defs) {
      if (!IndexChatName(def)) continue;
      if (indexed++ % kDefsPerFrame == 0) co_yield nullptr;
    }
  }
}

void SharedUtils::ClearPurchasables() { gChatNames.Clear(); }

size_t SharedUtils::PurchasablesCount() { return gChatNames.entries.size(); }

bool SharedUtils::GetMessageAndGetPurchasableFromMessage(std::string_view message,
                                                         std::vector<std::shared_ptr<PurchasableDef>>& found,
                                                         std::string& newMessage, bool richText) {
  found.clear();
  newMessage.assign(message);
  const bool detect = GlobalChartData::GetBoolWithDefID(kDetectItemNames, false);
  const bool record = GlobalChartData::GetBoolWithDefID(kRecordItemText, false);
  if (!detect || !record || gChatNames.entries.empty()) return false;

  const std::u16string original = TextUtf16::ToUtf16(message);
  const std::u16string lowered = LowerChatUnits(original);  // unit by unit: positions are kept
  struct Recorded {
    const ChatNameEntry* entry;
    std::u16string_view text;
  };
  // An ASCII message has one byte per unit: its bytes are searched (faster finds).
  const bool ascii = IsAsciiChatName(message);
  const std::string lowered8 = ascii ? TextUtf16::ToLowerInvariant(message) : std::string();
  std::vector<Recorded> recorded;
  for (const ChatNameEntry& entry : gChatNames.entries) {
    const size_t at = ascii ? lowered8.find(entry.trimmed8) : lowered.find(entry.trimmed);
    if (at == std::u16string::npos) continue;
    recorded.push_back({&entry, std::u16string_view(original).substr(at, entry.trimmed.size())});
  }
  std::u16string_view chosen;
  for (const Recorded& r : recorded)
    if (r.text.size() > chosen.size()) chosen = r.text;
  if (chosen.empty()) return false;
  for (const Recorded& r : recorded)
    if (r.text == chosen) found.push_back(r.entry->def);

  const std::u16string_view open = richText ? u"<color=#002eff>" : u"[42f1f4]";
  const std::u16string_view close = richText ? u"</color>" : u"[-]";
  std::u16string out;
  out.reserve(original.size() + 32);
  size_t from = 0;
  for (size_t at = original.find(chosen); at != std::u16string::npos; at = original.find(chosen, from)) {
    AppendEscaped(out, std::u16string_view(original).substr(from, at - from), richText);
    out += open;
    AppendEscaped(out, chosen, richText);
    out += close;
    from = at + chosen.size();
  }
  AppendEscaped(out, std::u16string_view(original).substr(from), richText);
  newMessage = TextUtf16::ToUtf8(out);
  return true;
}
