#pragma once
// Text measurement for labels. A font record is a face (by name), a pixel size and a style,
// measured with FreeType on the font files the machine ships (the DejaVu Sans package of
// scripts/setup.sh), from the fonts' own metrics without hinting, so widths are the same on every
// machine. Glyph advances are cached per record (ASCII in a table, the rest in a map).
//
// A printed size counts the characters a label shows: the kit's bracket tags ("[ff8800]",
// "[ff880080]", "[-]", "[b]", "[i]", "[u]", "[s]", "[sub]", "[sup]", "[c]", "[url=...]" and their
// closing forms) take no room; any other bracket is text. With a wrap width, lines break at
// spaces (a word wider than the width breaks between characters); "\n" always breaks. The height
// is the line count times the line height. LayOut places each printed character on its line by
// the same rules.
//
// Faces: "DejaVuSans" (the default) and "DejaVuSansMono", "DejaVuSerif"; RegisterFace adds others.
// An unknown face measures with the default face and logs once per name. Threads: main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class FontStyle : int32_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

struct PrintedSize {
  float width = 0;
  float height = 0;
  int32_t lineCount = 0;
};

// One printed character: its bytes in the text, its line and its pen position on that line.
// A character that ends its line (a "\n", or the space a line broke at) takes no room: it
// stands at the end of its line with no advance.
struct PrintedGlyph {
  uint32_t byte = 0;
  uint32_t bytes = 0;
  int32_t line = 0;
  float x = 0;
  float advance = 0;
  bool breaksLine = false;
};

struct PrintedLayout {
  std::vector<PrintedGlyph> glyphs;  // in text order; bracket tags have none
  std::vector<float> lineWidths;     // one per line (a final "\n" opens an empty last line)
};

class FontRecord {
 public:
  static constexpr const char* kDefaultFace = "DejaVuSans";

  // The record of that face, size and style (made once, kept for the run); none when no font
  // file can be read at all.
  static const FontRecord* Get(std::string_view face, int32_t size, FontStyle style = FontStyle::Normal);
  // A face name for a font file per style (regular, bold, italic, bold italic); an empty path
  // uses the regular file for that style.
  static void RegisterFace(std::string_view face, std::string regular, std::string bold = {}, std::string italic = {},
                           std::string boldItalic = {});

  FontRecord(const FontRecord&) = delete;
  FontRecord& operator=(const FontRecord&) = delete;
  ~FontRecord();

  int32_t size() const { return size_; }
  FontStyle style() const { return style_; }
  // The distance between two baselines, in pixels.
  float lineHeight() const { return lineHeight_; }
  // The advance of one character, in pixels (a character the face lacks: its missing glyph).
  float Advance(char32_t c) const;
  // The printed size; wrapWidth <= 0 does not wrap.
  PrintedSize Measure(std::string_view text, float wrapWidth = 0) const {
    // Most labels are one line of plain ASCII: summed straight from a table in which every
    // other byte (beyond ASCII, '[', '\n') is infinite, so one sum also tells them apart.
    float plain = 0;
    for (char c : text) plain += plainAdvances_[static_cast<unsigned char>(c)];
    if (plain > kMaxPlainWidth || (wrapWidth > 0 && plain > wrapWidth)) return MeasureLines(text, wrapWidth);
    return PrintedSize{plain, lineHeight_, 1};
  }

  // Where each character of Measure's text prints.
  PrintedLayout LayOut(std::string_view text, float wrapWidth = 0) const;

  // The bracket tag starting at text[at] ('[' there), as its length; 0 when it is text.
  static size_t TagLength(std::string_view text, size_t at);

 private:
  struct Face;
  FontRecord(std::shared_ptr<Face> face, int32_t size, FontStyle style);
  float Lookup(char32_t c) const;
  PrintedSize MeasureLines(std::string_view text, float wrapWidth) const;
  template <class Placement>
  PrintedSize BreakLines(std::string_view text, float wrapWidth, Placement& place, std::vector<float>* lineWidths) const;

  std::shared_ptr<Face> face_;
  int32_t size_;
  FontStyle style_;
  float scale_;  // pixels per font unit
  float lineHeight_;
  static constexpr float kMaxPlainWidth = 3.0e38f;
  float ascii_[128];
  float plainAdvances_[256];
  struct Cache;
  std::unique_ptr<Cache> cache_;
};

}  // namespace Engine
