/*
 * Runs immediate-mode GUI passes and keeps what they recorded. RunPass moves the queued input into
 * the pass and calls OnGUI on the clients; their control calls append to a working list, which
 * replaces the last pass's list at the end. GuiLayout calls first take a rectangle from a stack of
 * groups and then go through the matching Gui call, so recording and input matching happen in one
 * place. All of it shares one GuiState, so Begin and End calls must pair up within a pass.
 */
#include "engine/ImmediateGui.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <optional>

#include "engine/LoadedObjects.h"
#include "engine/Log.h"

namespace Engine {

namespace {

enum class InputKind : uint8_t { Press, Type, Toggle, Slide };

// Press uses only the target; `text` belongs to Type, `on` to Toggle and `value` to Slide.
struct PendingInput {
  InputKind kind;
  std::string target;
  std::string text;
  bool on = false;
  float value = 0;
};

// A layout group: where its next control goes.
struct Group {
  // For a group opened by BeginGroup, the size along the parent's direction is 0, since it is
  // unknown until its controls are placed.
  GuiRect rect;
  bool horizontal = false;
  float cursor = 0;  // along the group's direction
};

struct GuiState {
  bool enabled = false;
  bool inPass = false;
  float screenWidth = 1280, screenHeight = 720;
  // `controls` is filled during a pass and `last` holds the finished one, so readers inside OnGUI
  // still see the previous pass whole.
  std::vector<GuiControl> controls, last;
  // Scripted calls add to `queued`, while controls take from `current`; only RunPass moves one
  // into the other.
  std::vector<PendingInput> queued, current;
  std::vector<Group> groups;
  // Used up by the next control recorded, of whatever kind, a label included.
  std::string nextName;
  int depth = 0;
  GuiSkin skin;
};

// Never destroyed: a runtime that is itself a static resets it from the exit handlers, after a
// state made on its first frame would have been released.
GuiState& S() {
  static GuiState& state = *new GuiState;
  return state;
}

constexpr float kLineHeight = 20;
constexpr float kSpacing = 4;
constexpr float kCharWidth = 8;

// A named control still answers to its text, so naming a button does not break a script that
// presses it by caption.
bool Matches(const PendingInput& in, const GuiControl& c) {
  return c.name.empty() ? in.target == c.text : (in.target == c.name || in.target == c.text);
}

// The first input of `kind` the control answers, used up.
std::optional<PendingInput> Take(InputKind kind, const GuiControl& c) {
  auto& cur = S().current;
  for (auto it = cur.begin(); it != cur.end(); ++it)
    if (it->kind == kind && Matches(*it, c)) {
      // Copied out before the erase, which would destroy the element the iterator points at.
      PendingInput in = *it;
      cur.erase(it);
      return in;
    }
  return std::nullopt;
}

// Appends the control and returns a reference into the list. The reference holds only until the
// next Record, which may reallocate the vector, so callers finish with it before recording
// anything else.
GuiControl& Record(GuiControlKind kind, GuiRect rect, std::string_view text) {
  GuiState& s = S();
  GuiControl c{kind, std::move(s.nextName), std::string(text), rect, {}, s.depth};
  // A moved-from string has no guaranteed content; clearing it keeps the name from reaching the
  // following control.
  s.nextName.clear();
  s.controls.push_back(std::move(c));
  return s.controls.back();
}

std::string FloatText(float v) {
  char buffer[32];
  // Writes the shortest digits that read back as the same float, whatever the locale: 10 gives
  // "10" and 0.5 gives "0.5". No terminator is written, so the end comes from r.ptr.
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, r.ptr);
}

Group& CurrentGroup() {
  GuiState& s = S();
  // The bottom group covers the screen and is made on first use in a pass, so a screen size set
  // after that shows in the layout from the next pass on. The returned reference dies when a group
  // is pushed.
  if (s.groups.empty()) s.groups.push_back({GuiRect{0, 0, s.screenWidth, s.screenHeight}, false, 0});
  return s.groups.back();
}

// The next rectangle of the current group for a control with `text` in `style`.
GuiRect Place(std::string_view text, const GuiStyle* style) {
  // Hands out the rectangle at the cursor, then moves the cursor past it plus the spacing. In a
  // vertical group with no fixed sizes, the first control sits at 0 and the second at 24.
  Group& g = CurrentGroup();
  const float padX = style ? static_cast<float>(style->padding.left + style->padding.right) : 0;
  float h = style && style->fixedHeight > 0 ? style->fixedHeight : kLineHeight;
  GuiRect r;
  if (g.horizontal) {
    // Without a style, "Save" is 4 * 8 + 8 = 40 wide and the next control starts at 44. The size
    // is in bytes, so a character of several UTF-8 bytes counts more than once.
    const float w = style && style->fixedWidth > 0 ? style->fixedWidth
                                                    : static_cast<float>(text.size()) * kCharWidth + padX + 8;
    r = {g.rect.x + g.cursor, g.rect.y, w, h};
    g.cursor += w + kSpacing;
  } else {
    const float w = style && style->fixedWidth > 0 ? style->fixedWidth : g.rect.width;
    r = {g.rect.x, g.rect.y + g.cursor, w, h};
    g.cursor += h + kSpacing;
  }
  return r;
}

void BeginGroup(bool horizontal) {
  Group& parent = CurrentGroup();
  // Starts at the parent's cursor without moving it; EndGroup does that once the used room is
  // known. The rectangle is computed before the push, which may invalidate `parent`.
  GuiRect r = parent.horizontal ? GuiRect{parent.rect.x + parent.cursor, parent.rect.y, 0, parent.rect.height}
                                : GuiRect{parent.rect.x, parent.rect.y + parent.cursor, parent.rect.width, 0};
  S().groups.push_back({r, horizontal, 0});
}

void EndGroup() {
  GuiState& s = S();
  // The bottom group is never popped here, so a surplus End cannot take the screen group away.
  if (s.groups.size() <= 1) {
    Debug::LogError("GUI: an End call without its Begin");
    return;
  }
  // A copy, because the pop destroys the original.
  const Group child = s.groups.back();
  s.groups.pop_back();
  Group& parent = s.groups.back();
  // A group takes the room its controls took in the parent's direction.
  float used = child.cursor > 0 ? child.cursor - kSpacing : 0;
  // A row inside a vertical group counts as one line, so the parent moves 20 + 4 = 24. With equal
  // directions the real length counts: two controls 20 high leave a cursor of 48, 44 are used, and
  // the parent moves 48.
  if (parent.horizontal != child.horizontal) used = kLineHeight;
  parent.cursor += used + kSpacing;
}

const char* KindName(GuiControlKind k) {
  switch (k) {
    case GuiControlKind::Label: return "Label";
    case GuiControlKind::Button: return "Button";
    case GuiControlKind::Toggle: return "Toggle";
    case GuiControlKind::TextField: return "TextField";
    case GuiControlKind::Slider: return "Slider";
    case GuiControlKind::Box: return "Box";
    case GuiControlKind::Window: return "Window";
    case GuiControlKind::Area: return "Area";
    case GuiControlKind::ScrollView: return "ScrollView";
  }
  return "?";
}

}  // namespace

// Compares the styles' `name` fields, lengths included, folding ASCII letters only. Built-in
// styles are tried first and hide a custom one of the same name. The pointer refers into the skin,
// so changing customStyles can invalidate it.
const GuiStyle* GuiSkin::FindStyle(std::string_view name) const {
  auto same = [name](const std::string& other) {
    return std::equal(other.begin(), other.end(), name.begin(), name.end(), [](char a, char b) {
      auto low = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
      return low(a) == low(b);
    });
  };
  for (const GuiStyle* st : {&label, &button, &toggle, &textField, &box, &window, &horizontalSlider, &scrollView})
    if (same(st->name)) return st;
  for (const GuiStyle& st : customStyles)
    if (same(st.name)) return &st;
  return nullptr;
}

bool ImmediateGui::IsEnabled() { return S().enabled; }
// Only stores the flag; RunPass does not look at it, so the caller of the pass has to.
void ImmediateGui::SetEnabled(bool enabled) { S().enabled = enabled; }
GuiSkin& ImmediateGui::skin() { return S().skin; }
void ImmediateGui::SetScreenSize(float width, float height) {
  S().screenWidth = width;
  S().screenHeight = height;
}

void ImmediateGui::RunPass() {
  GuiState& s = S();
  // A RunPass call from inside OnGUI returns at once; otherwise it would clear the list and groups
  // the outer pass is still filling.
  if (s.inPass) return;
  s.inPass = true;
  s.controls.clear();
  s.groups.clear();
  s.depth = 0;
  s.nextName.clear();
  // Taken before any OnGUI runs, so input queued by a client during this pass waits for the next
  // one.
  s.current = std::move(s.queued);
  s.queued.clear();
  std::vector<GuiBehaviour*> clients = LoadedObjects::FindAll<GuiBehaviour>();
  // Higher instance ids draw first. The order also decides who gets an input when several controls
  // match it, since the first match uses it up.
  std::sort(clients.begin(), clients.end(),
            [](const GuiBehaviour* a, const GuiBehaviour* b) { return a->GetInstanceID() > b->GetInstanceID(); });
  for (GuiBehaviour* b : clients) {
    // Asked at each client's turn, so one that an earlier OnGUI disabled is skipped in the same
    // pass.
    if (!b->isActiveAndEnabled()) continue;
    try {
      b->OnGUI();
    } catch (const std::exception& e) {
      Debug::LogException(e, b);
    }
  }
  s.current.clear();
  s.last = std::move(s.controls);
  s.controls.clear();
  s.inPass = false;
}

const std::vector<GuiControl>& ImmediateGui::LastPass() { return S().last; }

// Takes the first match in recording order, so an earlier control with this text wins over a later
// one with this name. The pointer is good until the next pass or Reset replaces the list.
const GuiControl* ImmediateGui::FindControl(std::string_view nameOrText) {
  for (const GuiControl& c : S().last)
    if (c.name == nameOrText || c.text == nameOrText) return &c;
  return nullptr;
}

std::string ImmediateGui::Dump() {
  std::string out;
  for (const GuiControl& c : S().last) {
    // Two spaces per nesting level: a button named ok inside a window gives "  Button #ok 'Save'
    // 10,10 100x20".
    out.append(static_cast<size_t>(c.depth) * 2, ' ');
    out += KindName(c.kind);
    if (!c.name.empty()) out += " #" + c.name;
    out += " '" + c.text + "' " + FloatText(c.rect.x) + "," + FloatText(c.rect.y) + " " + FloatText(c.rect.width) +
           "x" + FloatText(c.rect.height);
    if (!c.value.empty()) out += " = " + c.value;
    out += '\n';
  }
  return out;
}

void ImmediateGui::Press(std::string nameOrText) { S().queued.push_back({InputKind::Press, std::move(nameOrText)}); }
void ImmediateGui::Type(std::string nameOrText, std::string text) {
  S().queued.push_back({InputKind::Type, std::move(nameOrText), std::move(text)});
}
void ImmediateGui::SetToggle(std::string nameOrText, bool on) {
  S().queued.push_back({InputKind::Toggle, std::move(nameOrText), {}, on});
}
void ImmediateGui::Slide(std::string nameOrText, float value) {
  S().queued.push_back({InputKind::Slide, std::move(nameOrText), {}, false, value});
}

// The screen size is not touched and carries over to the next use.
void ImmediateGui::Reset() {
  GuiState& s = S();
  s.enabled = false;
  s.controls.clear();
  s.last.clear();
  s.queued.clear();
  s.current.clear();
  s.groups.clear();
  s.nextName.clear();
  s.skin = GuiSkin{};
}

// ---- Gui

void Gui::SetNextControlName(std::string name) { S().nextName = std::move(name); }

void Gui::Label(GuiRect rect, std::string_view text, const GuiStyle*) { Record(GuiControlKind::Label, rect, text); }

bool Gui::Button(GuiRect rect, std::string_view text, const GuiStyle*) {
  // True only in the pass where a matching Press is taken, so one queued press gives one click.
  return Take(InputKind::Press, Record(GuiControlKind::Button, rect, text)).has_value();
}

bool Gui::Toggle(GuiRect rect, bool value, std::string_view text, const GuiStyle*) {
  GuiControl& c = Record(GuiControlKind::Toggle, rect, text);
  // An explicit SetToggle wins over a Press. The Press is then not taken and stays available to
  // later controls of the pass.
  if (auto in = Take(InputKind::Toggle, c)) value = in->on;
  else if (Take(InputKind::Press, c)) value = !value;
  c.value = value ? "true" : "false";
  return value;
}

std::string Gui::TextField(GuiRect rect, std::string_view text, const GuiStyle*) {
  // The content goes into `value`, not `text`, so scripts cannot address the field by what it
  // contains.
  GuiControl& c = Record(GuiControlKind::TextField, rect, "");
  std::string value(text);
  if (auto in = Take(InputKind::Type, c)) value = in->text;
  c.value = value;
  return value;
}

float Gui::HorizontalSlider(GuiRect rect, float value, float left, float right) {
  GuiControl& c = Record(GuiControlKind::Slider, rect, "");
  if (auto in = Take(InputKind::Slide, c)) value = in->value;
  // The ends may come in either order, but std::clamp needs them sorted. With left 10 and right 0,
  // a slide to 15 gives 10. The caller's own value is clamped too.
  const float lo = std::min(left, right), hi = std::max(left, right);
  value = std::clamp(value, lo, hi);
  c.value = FloatText(value);
  return value;
}

void Gui::Box(GuiRect rect, std::string_view text, const GuiStyle*) { Record(GuiControlKind::Box, rect, text); }

GuiRect Gui::Window(int id, GuiRect rect, const std::function<void(int)>& contents, std::string_view title) {
  GuiState& s = S();
  Record(GuiControlKind::Window, rect, title);
  ++s.depth;
  // The top 20 units are left for the title, so layout calls inside `contents` start below it.
  s.groups.push_back({GuiRect{rect.x, rect.y + kLineHeight, rect.width, rect.height - kLineHeight}, false, 0});
  const size_t groups = s.groups.size();
  if (contents) contents(id);
  // Cuts the stack back to its size before the window, which also drops groups that `contents`
  // opened and left open.
  s.groups.resize(groups - 1);
  --s.depth;
  return rect;
}

Vector2 Gui::BeginScrollView(GuiRect rect, Vector2 scrollPosition, GuiRect viewRect) {
  GuiState& s = S();
  Record(GuiControlKind::ScrollView, rect, "");
  ++s.depth;
  // Scrolling shifts the content's origin: a view at y 100 scrolled by 30 places its first control
  // at 70. Nothing is clipped, and the position is returned as given.
  s.groups.push_back({GuiRect{rect.x - scrollPosition.x, rect.y - scrollPosition.y, viewRect.width, viewRect.height},
                      false, 0});
  return scrollPosition;
}

void Gui::EndScrollView() {
  GuiState& s = S();
  if (s.depth == 0 || s.groups.empty()) {
    Debug::LogError("GUI: EndScrollView without BeginScrollView");
    return;
  }
  s.groups.pop_back();
  --s.depth;
}

// ---- GuiLayout

void GuiLayout::Label(std::string_view text, const GuiStyle* style) { Gui::Label(Place(text, style), text, style); }
bool GuiLayout::Button(std::string_view text, const GuiStyle* style) { return Gui::Button(Place(text, style), text, style); }
bool GuiLayout::Toggle(bool value, std::string_view text, const GuiStyle* style) {
  return Gui::Toggle(Place(text, style), value, text, style);
}
std::string GuiLayout::TextField(std::string_view text, const GuiStyle* style) {
  return Gui::TextField(Place(text, style), text, style);
}
float GuiLayout::HorizontalSlider(float value, float left, float right) {
  return Gui::HorizontalSlider(Place("", nullptr), value, left, right);
}
void GuiLayout::Box(std::string_view text, const GuiStyle* style) { Gui::Box(Place(text, style), text, style); }

// Moves along the current group's direction, down or to the right, with no extra spacing added.
void GuiLayout::Space(float pixels) { CurrentGroup().cursor += pixels; }

void GuiLayout::BeginArea(GuiRect rect) {
  GuiState& s = S();
  // Called for its side effect of making the screen group. If the area were the bottom group,
  // EndArea would find a single group and refuse to close it.
  CurrentGroup();
  Record(GuiControlKind::Area, rect, "");
  ++s.depth;
  s.groups.push_back({rect, false, 0});
}

void GuiLayout::EndArea() {
  GuiState& s = S();
  if (s.depth == 0 || s.groups.size() <= 1) {
    Debug::LogError("GUI: EndArea without BeginArea");
    return;
  }
  s.groups.pop_back();
  --s.depth;
}

void GuiLayout::BeginHorizontal() { BeginGroup(true); }
void GuiLayout::EndHorizontal() { EndGroup(); }
void GuiLayout::BeginVertical() { BeginGroup(false); }
void GuiLayout::EndVertical() { EndGroup(); }

Vector2 GuiLayout::BeginScrollView(Vector2 scrollPosition) {
  Group& g = CurrentGroup();
  const GuiRect rect{g.rect.x, g.rect.y + g.cursor, g.rect.width, g.rect.height - g.cursor};
  // Claims the rest of a vertical group: with the cursor at 48 in a height of 720 the view gets
  // 672. This must precede the call below, whose push may invalidate `g`.
  g.cursor = g.rect.height;
  return Gui::BeginScrollView(rect, scrollPosition, GuiRect{0, 0, rect.width, rect.height});
}

void GuiLayout::EndScrollView() { Gui::EndScrollView(); }

}  // namespace Engine
