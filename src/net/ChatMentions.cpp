#include "net/ChatMentions.h"

#include "util/InvariantNumber.h"

namespace {

// Character classes as types, so the scans inline them.
struct IsAsciiDigit {
  bool operator()(char c) const { return c >= '0' && c <= '9'; }
};
struct IsAsciiAlnum {
  bool operator()(char c) const { return IsAsciiDigit{}(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
};

// The end of the run of characters after position `at` that pass `inClass`.
template <class Pred>
size_t RunEnd(std::string_view text, size_t at, Pred inClass) {
  while (at < text.size() && inClass(text[at])) ++at;
  return at;
}

// Calls `onMention(name)` for every '@' followed by a run of the class, copying the rest of the
// text to `out`; the callback appends the mention's replacement.
template <class Pred, class OnMention>
void Rewrite(std::string_view text, std::string& out, Pred inClass, OnMention onMention) {
  out.reserve(text.size() + 32);
  size_t copied = 0;
  for (size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at)) {
    const size_t end = RunEnd(text, at + 1, inClass);
    if (end == at + 1) {
      ++at;
      continue;
    }
    out.append(text, copied, at - copied);
    onMention(text.substr(at + 1, end - at - 1));
    copied = at = end;
  }
  out.append(text, copied, std::string_view::npos);
}

}  // namespace

void ChatMentions::AddName(NameTable& table, const std::string& shownName, int32_t serverUserId, bool approved) {
  const auto [it, added] = table.try_emplace(shownName, Target{serverUserId, approved, false});
  if (!added && it->second.serverUserId != serverUserId) it->second.shared = true;
}

ChatMentions::Outgoing ChatMentions::ToIds(std::string_view text, const NameTable& names) {
  Outgoing result;
  std::string key;
  Rewrite(text, result.text, IsAsciiAlnum{}, [&](std::string_view name) {
    key.assign(name);
    const auto it = names.find(key);
    if (it == names.end() || !it->second.approved || it->second.shared) {
      ++result.removed;
      return;
    }
    result.text += '@';
    result.text += Invariant::ToString(it->second.serverUserId);
  });
  return result;
}

std::string ChatMentions::ToNames(std::string_view text, const NameOfId& nameOfId) {
  std::string out;
  std::string name;
  Rewrite(text, out, IsAsciiDigit{}, [&](std::string_view digits) {
    int32_t id = 0;
    name.clear();
    // Ids are keyed by their decimal text: "0012" names no one.
    const bool canonical = digits.size() == 1 || digits[0] != '0';
    if (!canonical || !Invariant::TryParseInt32(digits, id) || !nameOfId(id, name)) return;
    out += '@';
    out += name;
  });
  return out;
}
