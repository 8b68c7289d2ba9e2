/*
 * Turns the themer's JSON text into a UI_Themer and back. Reading walks from the root through
 * manifests, themes and entries; a value of the wrong type or range throws Refused, which Read
 * catches, so a text is taken whole or not at all. An absent optional key leaves the default in
 * place, and an asset that is not found brings a warning, not a refusal. Entry fields pass through
 * a class at global scope, because the theme data's friend declaration names it there; in the
 * unnamed namespace it would be a different class.
 */
#include "ui/framework/UI_ThemerReader.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/logging/Dbg.h"
#include "engine/Asset.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Sprite.h"
#include "ui/framework/UI_Themer.h"

using Json = nlohmann::json;

namespace {

struct Refused {
  std::string why;
};

[[noreturn]] void Refuse(std::string why) { throw Refused{std::move(why)}; }

// The pointer leads into the parsed document and is good while that lives. On a value that is not
// an object, find reports no match instead of failing, so callers check with Object first;
// otherwise a wrong type would pass for missing keys. A key holding null counts as present, and
// the typed readers then refuse it.
const Json* Member(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

void ReadBool(const Json& o, const char* key, bool& out) {
  if (const Json* v = Member(o, key)) {
    if (!v->is_boolean()) Refuse(std::string("\"") + key + "\" is not a boolean");
    out = v->get<bool>();
  }
}

// Whole numbers are taken as well, so 12 reads as 12.0. The limit test comes before the cast
// because converting a double beyond float's range, such as 1e39, is undefined.
float ToFloat(const Json& v, const char* key) {
  if (!v.is_number()) Refuse(std::string("\"") + key + "\" is not a number");
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) Refuse(std::string("\"") + key + "\" is out of range");
  return static_cast<float>(d);
}

void ReadFloat(const Json& o, const char* key, float& out) {
  if (const Json* v = Member(o, key)) out = ToFloat(*v, key);
}

// lo and hi must lie within int32_t, as the final cast relies on them.
void ReadInt(const Json& o, const char* key, int32_t& out, int64_t lo, int64_t hi) {
  const Json* v = Member(o, key);
  if (!v) return;
  // A number written with a decimal point is refused even when whole, such as 1.0.
  if (!v->is_number_integer()) Refuse(std::string("\"") + key + "\" is not an integer");
  // Unsigned values above INT64_MAX are pinned there first, which puts them over hi. Read directly
  // as int64_t, 18446744073709551615 would become -1 and could pass the range test.
  const int64_t n = v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : v->get<int64_t>();
  if (n < lo || n > hi) Refuse(std::string("\"") + key + "\" is out of range");
  out = static_cast<int32_t>(n);
}

template <class E>
void ReadEnum(const Json& o, const char* key, E& out, int32_t last) {
  // Starts from the current value, so an absent key writes the default back unchanged. The range
  // is 0 to last, both included: with last 3, a stored 4 is refused.
  int32_t n = static_cast<int32_t>(out);
  ReadInt(o, key, n, 0, last);
  out = static_cast<E>(n);
}

std::string Text(const Json& v, const char* key) {
  if (!v.is_string()) Refuse(std::string("\"") + key + "\" is not a text");
  return v.get<std::string>();
}

void ReadText(const Json& o, const char* key, std::string& out) {
  if (const Json* v = Member(o, key)) out = Text(*v, key);
}

void ReadColor(const Json& o, const char* key, Engine::Color& out) {
  const Json* v = Member(o, key);
  if (!v) return;
  if (!v->is_array() || v->size() != 4) Refuse(std::string("\"") + key + "\" is not a colour of four numbers");
  out = {ToFloat((*v)[0], key), ToFloat((*v)[1], key), ToFloat((*v)[2], key), ToFloat((*v)[3], key)};
}

const Json& Object(const Json& v, const char* what) {
  if (!v.is_object()) Refuse(std::string(what) + " is not an object");
  return v;
}

const Json* Array(const Json& o, const char* key) {
  const Json* v = Member(o, key);
  if (v && !v->is_array()) Refuse(std::string("\"") + key + "\" is not a list");
  return v;
}

// The live asset of kind T named `name`; none (logged) when there is none.
template <class T>
T* FindAsset(const std::string& name, std::string_view source) {
  // An empty name stands for no asset, as AssetName writes it, so it brings no warning.
  if (name.empty()) return nullptr;
  for (T* a : Engine::FindAssetsOfType<T>())
    if (a->name() == name) return a;
  Engine::Debug::LogWarning(std::string(source) + ": no " + std::string(T::StaticType().name) + " named " + name);
  return nullptr;
}

template <class T>
void ReadAsset(const Json& o, const char* key, Engine::Ref<T>& out, std::string_view source) {
  std::string name;
  ReadText(o, key, name);
  // Needs its own presence test: an empty name can mean an absent key, which keeps the reference
  // as it was, or a stored empty text, which clears it.
  if (Member(o, key)) out = FindAsset<T>(name, source);
}

Json ColorJson(Engine::Color c) { return Json::array({c.r, c.g, c.b, c.a}); }

template <class T>
Json AssetName(const Engine::Ref<T>& ref) {
  return ref ? Json(ref->name()) : Json("");
}

}  // namespace

// Field access for the entries (a friend of the theme-data classes).
class UI_ThemerReaderFields {
 public:
  static UI_ImageThemeData Image(const Json& e, std::string_view src) {
    Object(e, "an image entry");
    UI_ImageThemeData d;
    ReadText(e, "id", d._id);
    ReadText(e, "name", d._name);
    ReadAsset(e, "sprite", d._sprite, src);
    ReadColor(e, "color", d._color);
    ReadBool(e, "useOverridePixelsPerUnit", d._useOverridePixelsPerUnit);
    ReadFloat(e, "overridePixelsPerUnit", d._overridePixelsPerUnit);
    ReadEnum(e, "type", d._type, 3);
    ReadBool(e, "fillCenter", d._fillCenter);
    ReadEnum(e, "fillMethod", d._fillMethod, 4);
    ReadFloat(e, "fillAmount", d._fillAmount);
    ReadBool(e, "fillClockwise", d._fillClockwise);
    ReadInt(e, "fillOrigin", d._fillOrigin, 0, 3);
    ReadBool(e, "preserveAspect", d._preserveAspect);
    return d;
  }
  // Even the id may be absent: the entry then has an empty id and the next sync drops it, unless a
  // manifest pair has an empty id too.
  static UI_TextThemeData TextEntry(const Json& e, std::string_view src) {
    Object(e, "a text entry");
    UI_TextThemeData d;
    ReadText(e, "id", d._id);
    ReadText(e, "name", d._name);
    ReadColor(e, "color", d._color);
    ReadAsset(e, "fontAsset", d._fontAsset, src);
    ReadAsset(e, "fontMaterial", d._fontMaterial, src);
    ReadFloat(e, "fontSize", d._fontSize);
    ReadBool(e, "autoSize", d._autoSize);
    ReadFloat(e, "minFontSize", d._minFontSize);
    ReadFloat(e, "maxFontSize", d._maxFontSize);
    ReadInt(e, "fontStyle", d._fontStyle, 0, INT32_MAX);
    ReadBool(e, "useGradient", d._useGradient);
    // Each corner is optional on its own, so a gradient that lists just topLeft keeps the other
    // three defaults.
    if (const Json* g = Member(e, "vertexGradient")) {
      Object(*g, "\"vertexGradient\"");
      ReadColor(*g, "topLeft", d._vertexGradient.topLeft);
      ReadColor(*g, "topRight", d._vertexGradient.topRight);
      ReadColor(*g, "bottomLeft", d._vertexGradient.bottomLeft);
      ReadColor(*g, "bottomRight", d._vertexGradient.bottomRight);
    }
    ReadAsset(e, "gradientPreset", d._gradientPreset, src);
    return d;
  }
  static UI_ButtonThemeData Button(const Json& e, std::string_view src) {
    Object(e, "a button entry");
    UI_ButtonThemeData d;
    ReadText(e, "id", d._id);
    ReadText(e, "name", d._name);
    ReadEnum(e, "transition", d._transition, 3);
    if (const Json* b = Member(e, "colorBlock")) {
      Object(*b, "\"colorBlock\"");
      ReadColor(*b, "normal", d._colorBlock.normalColor);
      ReadColor(*b, "highlighted", d._colorBlock.highlightedColor);
      ReadColor(*b, "pressed", d._colorBlock.pressedColor);
      ReadColor(*b, "selected", d._colorBlock.selectedColor);
      ReadColor(*b, "disabled", d._colorBlock.disabledColor);
      ReadFloat(*b, "colorMultiplier", d._colorBlock.colorMultiplier);
      ReadFloat(*b, "fadeDuration", d._colorBlock.fadeDuration);
    }
    if (const Json* s = Member(e, "spriteState")) {
      Object(*s, "\"spriteState\"");
      ReadAsset(*s, "highlighted", d._spriteState.highlightedSprite, src);
      ReadAsset(*s, "pressed", d._spriteState.pressedSprite, src);
      ReadAsset(*s, "selected", d._spriteState.selectedSprite, src);
      ReadAsset(*s, "disabled", d._spriteState.disabledSprite, src);
    }
    return d;
  }
  // In the JSON library's list syntax, a list of pairs that each start with a text becomes an
  // object. The keys must match those that Image reads: an unknown key is ignored there, and its
  // value would quietly fall back to the default.
  static Json Write(const UI_ImageThemeData& d) {
    return {{"id", d._id},
            {"name", d._name},
            {"sprite", AssetName(d._sprite)},
            {"color", ColorJson(d._color)},
            {"useOverridePixelsPerUnit", d._useOverridePixelsPerUnit},
            {"overridePixelsPerUnit", d._overridePixelsPerUnit},
            {"type", static_cast<int32_t>(d._type)},
            {"fillCenter", d._fillCenter},
            {"fillMethod", static_cast<int32_t>(d._fillMethod)},
            {"fillAmount", d._fillAmount},
            {"fillClockwise", d._fillClockwise},
            {"fillOrigin", d._fillOrigin},
            {"preserveAspect", d._preserveAspect}};
  }
  static Json Write(const UI_TextThemeData& d) {
    const OVVertexGradient& g = d._vertexGradient;
    return {{"id", d._id},
            {"name", d._name},
            {"color", ColorJson(d._color)},
            {"fontAsset", AssetName(d._fontAsset)},
            {"fontMaterial", AssetName(d._fontMaterial)},
            {"fontSize", d._fontSize},
            {"autoSize", d._autoSize},
            {"minFontSize", d._minFontSize},
            {"maxFontSize", d._maxFontSize},
            {"fontStyle", d._fontStyle},
            {"useGradient", d._useGradient},
            {"vertexGradient",
             {{"topLeft", ColorJson(g.topLeft)},
              {"topRight", ColorJson(g.topRight)},
              {"bottomLeft", ColorJson(g.bottomLeft)},
              {"bottomRight", ColorJson(g.bottomRight)}}},
            {"gradientPreset", AssetName(d._gradientPreset)}};
  }
  // The transition is stored as its number, so reordering the enum would change what stored texts
  // mean; the same holds for an image's type and fillMethod.
  static Json Write(const UI_ButtonThemeData& d) {
    const Engine::ColorBlock& b = d._colorBlock;
    const Engine::SpriteState& s = d._spriteState;
    return {{"id", d._id},
            {"name", d._name},
            {"transition", static_cast<int32_t>(d._transition)},
            {"colorBlock",
             {{"normal", ColorJson(b.normalColor)},
              {"highlighted", ColorJson(b.highlightedColor)},
              {"pressed", ColorJson(b.pressedColor)},
              {"selected", ColorJson(b.selectedColor)},
              {"disabled", ColorJson(b.disabledColor)},
              {"colorMultiplier", b.colorMultiplier},
              {"fadeDuration", b.fadeDuration}}},
            {"spriteState",
             {{"highlighted", AssetName(s.highlightedSprite)},
              {"pressed", AssetName(s.pressedSprite)},
              {"selected", AssetName(s.selectedSprite)},
              {"disabled", AssetName(s.disabledSprite)}}}};
  }
};

namespace {

// Keeps the list's order, which decides the order in which sync appends missing entries. Repeated
// ids are kept too and are resolved by ManifestIndex.
UI_Themer::Manifest ReadManifest(const Json& root, const char* key) {
  UI_Themer::Manifest manifest;
  if (const Json* list = Array(root, key)) {
    manifest.reserve(list->size());
    for (const Json& pair : *list) {
      Object(pair, "a manifest pair");
      const Json* id = Member(pair, "id");
      // The id is what ties a pair to its entries, so it is required; a missing name just stays
      // empty.
      if (!id) Refuse(std::string("a pair of \"") + key + "\" has no id");
      std::string name;
      ReadText(pair, "name", name);
      manifest.emplace_back(Text(*id, "id"), std::move(name));
    }
  }
  return manifest;
}

Json WriteManifest(const UI_Themer::Manifest& manifest) {
  // Starts as an array so that an empty manifest is written as [] and not as null, which Array
  // would refuse on reading.
  Json list = Json::array();
  for (const auto& pair : manifest) list.push_back({{"id", pair.first}, {"name", pair.second}});
  return list;
}

}  // namespace

std::shared_ptr<UI_Themer> UI_ThemerReader::Read(std::string_view text, std::string_view sourceName) {
  // The false turns off parse exceptions: bad syntax gives a discarded value, tested inside the
  // try so that it is reported like other refusals.
  const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
  try {
    if (root.is_discarded()) Refuse("not valid JSON");
    Object(root, "the themer");
    auto themer = std::make_shared<UI_Themer>();
    int32_t index = 0;
    ReadInt(root, "currentThemeIndex", index, INT32_MIN, INT32_MAX);
    // Set directly, because the theme list is still empty and SetTheme would ignore an index of 0
    // or more. An index outside the list is accepted here and corrected by CurrentTheme.
    themer->SetCurrentThemeIndex(index);
    themer->imageManifest() = ReadManifest(root, "imageManifest");
    themer->textManifest() = ReadManifest(root, "textManifest");
    themer->buttonManifest() = ReadManifest(root, "buttonManifest");
    if (const Json* themes = Array(root, "themes")) {
      for (const Json& t : *themes) {
        Object(t, "a theme");
        auto theme = std::make_shared<UI_Theme>();
        ReadText(t, "name", theme->name);
        if (const Json* l = Array(t, "images"))
          for (const Json& e : *l) theme->ImageThemeData().push_back(UI_ThemerReaderFields::Image(e, sourceName));
        if (const Json* l = Array(t, "texts"))
          for (const Json& e : *l) theme->TextThemeData().push_back(UI_ThemerReaderFields::TextEntry(e, sourceName));
        if (const Json* l = Array(t, "buttons"))
          for (const Json& e : *l) theme->ButtonThemeData().push_back(UI_ThemerReaderFields::Button(e, sourceName));
        themer->themes().push_back(std::move(theme));
      }
    }
    // Not yet in line with its manifests; instance() runs the sync after reading.
    return themer;
  } catch (const Refused& r) {
    Dbg::LogError("themer " + std::string(sourceName) + " refused: " + r.why);
  } catch (const Json::exception& e) {
    Dbg::LogError("themer " + std::string(sourceName) + " refused: " + e.what());
  }
  return nullptr;
}

// The parameter is non-const because the list accessors are; nothing in the themer is changed.
std::string UI_ThemerReader::Write(UI_Themer& themer) {
  Json themes = Json::array();
  for (const auto& theme : themer.themes()) {
    if (!theme) continue;
    Json images = Json::array(), texts = Json::array(), buttons = Json::array();
    for (const auto& e : theme->ImageThemeData()) images.push_back(UI_ThemerReaderFields::Write(e));
    for (const auto& e : theme->TextThemeData()) texts.push_back(UI_ThemerReaderFields::Write(e));
    for (const auto& e : theme->ButtonThemeData()) buttons.push_back(UI_ThemerReaderFields::Write(e));
    themes.push_back({{"name", theme->name}, {"images", images}, {"texts", texts}, {"buttons", buttons}});
  }
  // The library sorts object keys by default, so the order of the pairs here does not show in the
  // text.
  const Json root = {{"currentThemeIndex", themer.currentThemeIndex()},
                     {"imageManifest", WriteManifest(themer.imageManifest())},
                     {"textManifest", WriteManifest(themer.textManifest())},
                     {"buttonManifest", WriteManifest(themer.buttonManifest())},
                     {"themes", themes}};
  // Indents by two spaces and leaves non-ASCII characters as they are. Invalid UTF-8 in a name is
  // replaced with U+FFFD, where the default handler would throw.
  return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}
