// Both mention rewrites over a room table and a text taken from the input. Input: one byte for
// the number of avatars (low four bits), then per avatar a shown name up to '\n', one byte whose
// low bit marks the name approved and two bytes of server id; the rest is the text. Properties:
// going out, every mention left in the text ("@" and a run of ASCII letters and digits) is the
// decimal id of an approved avatar whose name no other avatar shows, no mention is added, and a
// text without '@' is unchanged; coming in, a text without '@' is unchanged.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "net/ChatMentions.h"
#include "util/InvariantNumber.h"

namespace {

bool IsAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The mentions of a text: each '@' followed by a run of ASCII letters and digits, the run.
template <class F>
int32_t ForEachMention(std::string_view text, F onMention) {
  int32_t count = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '@') continue;
    size_t end = at + 1;
    while (end < text.size() && IsAlnum(text[end])) ++end;
    if (end == at + 1) continue;
    ++count;
    onMention(text.substr(at + 1, end - at - 1));
    at = end - 1;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const int32_t avatars = in.Byte() & 15;
  ChatMentions::NameTable names;
  std::map<int32_t, std::string> byId;
  for (int32_t i = 0; i < avatars && !in.Empty(); ++i) {
    const std::string name(in.Until('\n'));
    const bool approved = (in.Byte() & 1) != 0;
    const int32_t id = in.Take<uint16_t>();
    ChatMentions::AddName(names, name, id, approved);
    byId.emplace(id, name);
  }
  const std::string_view text = in.Rest();

  const ChatMentions::Outgoing out = ChatMentions::ToIds(text, names);
  FUZZ_CHECK(out.removed >= 0);
  std::map<std::string, bool> sendable;
  for (const auto& [name, target] : names)
    if (target.approved && !target.shared) sendable[Invariant::ToString(target.serverUserId)] = true;
  const int32_t mentionsIn = ForEachMention(text, [](std::string_view) {});
  const int32_t mentionsOut = ForEachMention(out.text, [&](std::string_view id) {
    FUZZ_CHECK(sendable.count(std::string(id)) == 1);
  });
  FUZZ_CHECK(mentionsOut + out.removed == mentionsIn);
  if (text.find('@') == std::string_view::npos) FUZZ_CHECK(out.text == text);

  const std::string shown = ChatMentions::ToNames(text, [&byId](int32_t id, std::string& name) {
    const auto it = byId.find(id);
    if (it == byId.end()) return false;
    name = it->second;
    return true;
  });
  if (text.find('@') == std::string_view::npos) FUZZ_CHECK(shown == text);
  return 0;
}
