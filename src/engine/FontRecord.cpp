/*
 * Measures and lays out text using unhinted advances read from font files. Get finds or builds a
 * record for a face, size and style, and records for the same file share one open FreeType face.
 * Both measuring and layout run through BreakLines, whose placement argument either ignores each
 * character or stores it, so the two agree on every break. Plain text that fits can skip that walk
 * through a table filled in the constructor.
 */
#include "engine/FontRecord.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include "engine/Log.h"

namespace Engine {

namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr char32_t kReplacement = 0xFFFD;

using StylePaths = std::array<std::string, 4>;

}  // namespace

// Owns one open font file; it closes when the last record sharing it goes.
struct FontRecord::Face {
  FT_Face face = nullptr;
  ~Face() {
    if (face) FT_Done_Face(face);
  }
};

// Held by pointer so that the const Advance can still fill it.
struct FontRecord::Cache {
  std::unordered_map<char32_t, float> advances;
};

namespace {

// The library, the faces by file and the records by face, size and style, for the run. Members
// are destroyed in reverse order: records, then faces, then the library.
struct FontState {
  FT_Library library = nullptr;
  // Four paths per face name, in the order of FontStyle's values, which index them.
  std::map<std::string, StylePaths, std::less<>> faces;
  // Weak references by path: they let records share an open file without keeping it open
  // themselves. The type is void because Face is private to FontRecord.
  std::map<std::string, std::weak_ptr<void>, std::less<>> files;
  // Records sit behind pointers and are not removed during the run, so what Get returned stays
  // valid as more are added.
  std::map<std::tuple<std::string, int32_t, FontStyle>, std::unique_ptr<FontRecord>, std::less<>> records;
  std::set<std::string, std::less<>> unknownLogged;

  FontState() {
    if (FT_Init_FreeType(&library) != 0) {
      library = nullptr;
      Debug::LogError("FontRecord: the font library does not start");
    }
    const std::string dir = kFontDir;
    faces["DejaVuSans"] = {dir + "DejaVuSans.ttf", dir + "DejaVuSans-Bold.ttf", dir + "DejaVuSans-Oblique.ttf",
                           dir + "DejaVuSans-BoldOblique.ttf"};
    faces["DejaVuSansMono"] = {dir + "DejaVuSansMono.ttf", dir + "DejaVuSansMono-Bold.ttf",
                               dir + "DejaVuSansMono-Oblique.ttf", dir + "DejaVuSansMono-BoldOblique.ttf"};
    faces["DejaVuSerif"] = {dir + "DejaVuSerif.ttf", dir + "DejaVuSerif-Bold.ttf", dir + "DejaVuSerif-Italic.ttf",
                            dir + "DejaVuSerif-BoldItalic.ttf"};
  }
  ~FontState() {
    // This body runs before the members are destroyed, so the records must be dropped by hand:
    // closing their faces after the library has shut down would use freed memory.
    records.clear();
    if (library) FT_Done_FreeType(library);
  }
  static FontState& Get() {
    static FontState state;
    return state;
  }
};

// One UTF-8 character at text[i]; i moves past it. Malformed bytes read as U+FFFD, one at a time.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  // The lead byte's high bits give the length: 0x41 is 1, 0xC3 is 2, 0xE2 is 3, 0xF0 is 4. A stray
  // continuation byte such as 0x80 gives 0, and a sequence cut off by the end of the text is
  // treated the same way.
  size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > text.size()) {
    ++i;
    return kReplacement;
  }
  // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four. For
  // C3 A9 that leaves 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
  char32_t c = length == 1 ? char32_t{lead} : static_cast<char32_t>(lead & (0x7Fu >> length));
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) {
      // Only the lead byte is consumed, so the bytes after it are read afresh: E2 41 42 gives
      // U+FFFD, then "A" and "B".
      ++i;
      return kReplacement;
    }
    c = (c << 6) | static_cast<char32_t>(next & 0x3Fu);
  }
  i += length;
  return c;
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

size_t FontRecord::TagLength(std::string_view text, size_t at) {
  // The tag ends at the first closing bracket. In "[[b]" the first bracket encloses "[b", which is
  // no tag and prints as text; the second then starts a tag of length 3.
  const size_t close = text.find(']', at + 1);
  if (close == std::string_view::npos) return 0;
  const std::string_view inner = text.substr(at + 1, close - at - 1);
  static constexpr std::string_view kTags[] = {"-", "b", "/b", "i", "/i", "u", "/u", "s", "/s", "sub", "/sub",
                                               "sup", "/sup", "c", "/c", "/url"};
  for (std::string_view tag : kTags)
    if (inner == tag) return close - at + 1;
  // Six digits or eight, in either case: "[ff8800]" has length 8.
  if ((inner.size() == 6 || inner.size() == 8) && std::all_of(inner.begin(), inner.end(), IsHex)) return close - at + 1;
  if (inner.substr(0, 4) == "url=") return close - at + 1;
  return 0;
}

void FontRecord::RegisterFace(std::string_view face, std::string regular, std::string bold, std::string italic,
                              std::string boldItalic) {
  // These copies must come before `regular` is moved from below.
  if (bold.empty()) bold = regular;
  if (italic.empty()) italic = regular;
  if (boldItalic.empty()) boldItalic = regular;
  // Registering a known name replaces its paths, but records already made under it keep the file
  // they were built from.
  FontState::Get().faces[std::string(face)] = {std::move(regular), std::move(bold), std::move(italic), std::move(boldItalic)};
}

const FontRecord* FontRecord::Get(std::string_view faceName, int32_t size, FontStyle style) {
  FontState& state = FontState::Get();
  if (!state.library || size <= 0) return nullptr;
  // The key holds the requested name, even an unknown one, so later calls find the fallback record
  // directly.
  const auto key = std::make_tuple(std::string(faceName), size, style);
  if (auto it = state.records.find(key); it != state.records.end()) return it->second.get();

  auto faceIt = state.faces.find(faceName);
  if (faceIt == state.faces.end()) {
    if (state.unknownLogged.insert(std::string(faceName)).second)
      Debug::LogWarning("FontRecord: no face named \"" + std::string(faceName) + "\"; measuring with " + kDefaultFace);
    faceIt = state.faces.find(kDefaultFace);
  }
  // The mask keeps the index within the four paths.
  const auto styleIndex = static_cast<size_t>(style) & 3u;
  const std::string& path = faceIt->second[styleIndex];
  // Sizes can share one face because advances are read in font units and scaled per record.
  std::shared_ptr<Face> face = std::static_pointer_cast<Face>(state.files[path].lock());
  if (!face) {
    face = std::make_shared<Face>();
    if (FT_New_Face(state.library, path.c_str(), 0, &face->face) != 0) {
      face->face = nullptr;
      Debug::LogError("FontRecord: the font file " + path + " cannot be read");
      // Nothing is stored on failure, so the next call tries the file again.
      return nullptr;
    }
    state.files[path] = face;
  }
  // The constructor is private, so make_unique cannot reach it.
  auto record = std::unique_ptr<FontRecord>(new FontRecord(std::move(face), size, style));
  const FontRecord* out = record.get();
  state.records.emplace(key, std::move(record));
  return out;
}

FontRecord::FontRecord(std::shared_ptr<Face> face, int32_t size, FontStyle style)
    : face_(std::move(face)), size_(size), style_(style), cache_(std::make_unique<Cache>()) {
  const FT_Face f = face_->face;
  // With 2048 units per em and size 16, the scale is 1/128, and an advance of 1024 units becomes 8
  // pixels.
  scale_ = static_cast<float>(size) / static_cast<float>(f->units_per_EM);
  lineHeight_ = static_cast<float>(f->height) * scale_;
  for (char32_t c = 0; c < 128; ++c) ascii_[c] = plainAdvances_[c] = Lookup(c);
  // One infinite entry makes Measure's sum exceed kMaxPlainWidth, which sends the text to
  // BreakLines. Bytes beyond ASCII need decoding, "[" may open a tag and a newline breaks the
  // line, so none of them may be summed directly.
  for (size_t b = 128; b < 256; ++b) plainAdvances_[b] = std::numeric_limits<float>::infinity();
  plainAdvances_[static_cast<unsigned char>('[')] = plainAdvances_[static_cast<unsigned char>('\n')] =
      std::numeric_limits<float>::infinity();
}

FontRecord::~FontRecord() = default;

float FontRecord::Lookup(char32_t c) const {
  const FT_Face f = face_->face;
  const FT_UInt glyph = FT_Get_Char_Index(f, c);
  FT_Fixed advance = 0;
  // A glyph whose advance cannot be read takes no room.
  if (FT_Get_Advance(f, glyph, FT_LOAD_NO_SCALE, &advance) != 0) return 0;
  return static_cast<float>(advance) * scale_;
}

float FontRecord::Advance(char32_t c) const {
  if (c < 128) return ascii_[c];
  auto [it, added] = cache_->advances.try_emplace(c, 0.0f);
  // The map is searched once; the font is asked only when the character is new.
  if (added) it->second = Lookup(c);
  return it->second;
}

namespace {

// Measure only wants the sizes.
struct NoPlacement {
  void Place(size_t, size_t, char32_t, float, float) {}
  void BreakHere(size_t, size_t, float) {}
  void EndLine() {}
  void CarryWord() {}
};

// Records where each character prints.
struct GlyphPlacement {
  PrintedLayout& out;
  int32_t line = 0;
  size_t lastSpace = SIZE_MAX;  // glyph of the current line's last space

  void Place(size_t byte, size_t bytes, char32_t c, float x, float advance) {
    // Taken before the push, so it is the index this space is about to get.
    if (c == ' ') lastSpace = out.glyphs.size();
    out.glyphs.push_back({static_cast<uint32_t>(byte), static_cast<uint32_t>(bytes), line, x, advance, false});
  }
  // A character that ends the line where it stands.
  void BreakHere(size_t byte, size_t bytes, float lineWidth) {
    out.glyphs.push_back({static_cast<uint32_t>(byte), static_cast<uint32_t>(bytes), line, lineWidth, 0, true});
  }
  void EndLine() {
    ++line;
    lastSpace = SIZE_MAX;
  }
  // The line ends at its last space; the word after it opens the next line.
  void CarryWord() {
    // Needs a space on the current line. BreakLines calls this only while lineHasSpace is set,
    // which goes on and off together with lastSpace.
    PrintedGlyph& space = out.glyphs[lastSpace];
    space.advance = 0;
    space.breaksLine = true;
    // The carried word starts at x 0 on the new line, so all its glyphs move left by its first
    // glyph's x. When the space is the last glyph there is nothing to carry.
    const float shift = lastSpace + 1 < out.glyphs.size() ? out.glyphs[lastSpace + 1].x : 0.0f;
    for (size_t k = lastSpace + 1; k < out.glyphs.size(); ++k) {
      out.glyphs[k].line = line + 1;
      out.glyphs[k].x -= shift;
    }
    EndLine();
  }
};

}  // namespace

// Walks the text once, breaking greedily. With advances of 10 and a wrap width of 40, "ab cd"
// reaches 40 after "c"; "d" does not fit, so "c" is carried over, the first line closes at 20
// without its space, and "d" lands at x 10.
template <class Placement>
PrintedSize FontRecord::BreakLines(std::string_view text, float wrapWidth, Placement& place,
                                   std::vector<float>* lineWidths) const {
  PrintedSize out;
  out.lineCount = 1;
  float line = 0;         // width of the current line
  float beforeSpace = 0;  // width of the current line before its last space
  float word = 0;         // width since the last space of the line
  bool lineHasSpace = false;
  const auto newLine = [&](float width) {
    out.width = std::max(out.width, width);
    ++out.lineCount;
    if (lineWidths) lineWidths->push_back(width);
  };
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    const char byte = text[i];
    char32_t c;
    if (static_cast<unsigned char>(byte) < 0x80) {
      if (byte == '[') {
        if (const size_t tag = TagLength(text, i)) {
          // A tag adds no width and leaves the word state alone, so a word with a tag inside still
          // moves as one.
          i += tag;
          continue;
        }
      }
      c = static_cast<char32_t>(byte);
      ++i;
    } else {
      c = DecodeUtf8(text, i);
    }
    if (c == '\n') {
      place.BreakHere(start, i - start, line);
      place.EndLine();
      newLine(line);
      line = beforeSpace = word = 0;
      lineHasSpace = false;
      continue;
    }
    const float advance = Advance(c);
    // The test for a non-empty line lets a character wider than the wrap width print anyway,
    // rather than opening empty lines before it.
    if (wrapWidth > 0 && line + advance > wrapWidth && line > 0) {
      if (c == ' ') {  // the line breaks at this space, which takes no room
        place.BreakHere(start, i - start, line);
        place.EndLine();
        newLine(line);
        line = beforeSpace = word = 0;
        lineHasSpace = false;
        continue;
      }
      if (lineHasSpace) {  // the word moves to the next line
        place.CarryWord();
        newLine(beforeSpace);
        // The carried word is already on the new line, so its width is where the current character
        // goes.
        line = word;
      } else {  // a word wider than the line breaks here
        place.EndLine();
        newLine(line);
        line = word = 0;
      }
      lineHasSpace = false;
      beforeSpace = 0;
    }
    place.Place(start, i - start, c, line, advance);
    if (c == ' ') {
      // Stored before the space's own advance is added, so a line broken here is reported without
      // that space.
      beforeSpace = line;
      lineHasSpace = true;
      word = 0;
    } else {
      word += advance;
    }
    line += advance;
  }
  // The last line has not gone through newLine, so its width is counted here. Empty text still
  // gives one line of width 0 and full line height.
  out.width = std::max(out.width, line);
  out.height = static_cast<float>(out.lineCount) * lineHeight_;
  if (lineWidths) lineWidths->push_back(line);
  return out;
}

PrintedSize FontRecord::MeasureLines(std::string_view text, float wrapWidth) const {
  NoPlacement none;
  return BreakLines(text, wrapWidth, none, nullptr);
}

PrintedLayout FontRecord::LayOut(std::string_view text, float wrapWidth) const {
  PrintedLayout out;
  // The placement writes into `out` by reference while BreakLines fills its line widths, so `out`
  // must exist before both.
  GlyphPlacement place{out};
  BreakLines(text, wrapWidth, place, &out.lineWidths);
  return out;
}

}  // namespace Engine
