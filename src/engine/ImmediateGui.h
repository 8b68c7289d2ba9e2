#pragma once
// The immediate-mode GUI, headless: off unless switched on (ImmediateGui::SetEnabled). When on,
// the frame loop runs one pass per frame after LateUpdate: every active and enabled GuiBehaviour
// gets OnGUI (in the order they were made), and each control call records a control with its
// rectangle into the pass's list, which tests and the UI dump read.
//
// Input is scripted: Press, Type, SetToggle and Slide queue an answer for the next pass, matched
// by the control's name (SetNextControlName) or else its text; a control that matches answers it
// once and the answer is used up. Answers no control of the next pass took are dropped.
//
// Layout: Gui calls take rectangles; GuiLayout calls stack controls in the current area
// (the screen, or BeginArea's rectangle): vertical groups one under another, horizontal ones side
// by side, each control the style's fixed size or else 20 high and as wide as its group (a
// horizontal group's controls are as wide as their text, 8 per character, plus the padding).
// Threads: main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace Engine {

struct GuiRect {
  float x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const GuiRect&, const GuiRect&) = default;
};

struct GuiOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
};

// How a kind of control looks; the layout reads its sizes and padding.
struct GuiStyle {
  std::string name;
  int fontSize = 0;
  float fixedWidth = 0;   // 0: from the layout
  float fixedHeight = 0;  // 0: from the layout
  GuiOffset padding;
  GuiOffset margin;
  bool wordWrap = false;
};

// A set of styles, one per control kind plus named custom ones.
struct GuiSkin {
  GuiStyle label{"label"}, button{"button"}, toggle{"toggle"}, textField{"textfield"}, box{"box"},
      window{"window"}, horizontalSlider{"horizontalslider"}, scrollView{"scrollview"};
  std::vector<GuiStyle> customStyles;
  // A style by name (any case), or nullptr.
  const GuiStyle* FindStyle(std::string_view name) const;
};

enum class GuiControlKind : uint8_t { Label, Button, Toggle, TextField, Slider, Box, Window, Area, ScrollView };

struct GuiControl {
  GuiControlKind kind;
  std::string name;  // SetNextControlName, or empty
  std::string text;
  GuiRect rect;
  std::string value;  // toggles "true"/"false", text fields their text, sliders the number
  int depth = 0;      // nesting in windows, areas and scroll views
};

// A behaviour that draws with the GUI.
class GuiBehaviour : public Behaviour {
  KVRT_TYPE(GuiBehaviour, Behaviour, "Engine.GuiBehaviour")

 protected:
  virtual void OnGUI() = 0;
  friend class ImmediateGui;
};

class ImmediateGui {
 public:
  static bool IsEnabled();
  static void SetEnabled(bool enabled);

  // One pass: OnGUI of every active and enabled GuiBehaviour (the frame loop calls it when on).
  static void RunPass();
  // The controls the last pass recorded, and them as text lines ("Button 'Refresh' 10,10 100x20").
  static const std::vector<GuiControl>& LastPass();
  static std::string Dump();
  static const GuiControl* FindControl(std::string_view nameOrText);

  // Scripted input for the next pass.
  static void Press(std::string nameOrText);
  static void Type(std::string nameOrText, std::string text);
  static void SetToggle(std::string nameOrText, bool on);
  static void Slide(std::string nameOrText, float value);

  static GuiSkin& skin();
  // The area GuiLayout fills outside BeginArea (1280 x 720 until set).
  static void SetScreenSize(float width, float height);
  // Switches off and drops the last pass, the queued input and the skin (the runtime's end).
  static void Reset();
};

// Controls at given rectangles (the runtime's GUI).
class Gui {
 public:
  static void SetNextControlName(std::string name);
  static void Label(GuiRect rect, std::string_view text, const GuiStyle* style = nullptr);
  static bool Button(GuiRect rect, std::string_view text, const GuiStyle* style = nullptr);
  static bool Toggle(GuiRect rect, bool value, std::string_view text, const GuiStyle* style = nullptr);
  static std::string TextField(GuiRect rect, std::string_view text, const GuiStyle* style = nullptr);
  static float HorizontalSlider(GuiRect rect, float value, float left, float right);
  static void Box(GuiRect rect, std::string_view text, const GuiStyle* style = nullptr);
  // Records the window and runs `contents` with its id; answers the window's rectangle.
  static GuiRect Window(int id, GuiRect rect, const std::function<void(int)>& contents, std::string_view title);
  static Vector2 BeginScrollView(GuiRect rect, Vector2 scrollPosition, GuiRect viewRect);
  static void EndScrollView();
};

// Controls placed by the layout (the runtime's GUILayout).
class GuiLayout {
 public:
  static void Label(std::string_view text, const GuiStyle* style = nullptr);
  static bool Button(std::string_view text, const GuiStyle* style = nullptr);
  static bool Toggle(bool value, std::string_view text, const GuiStyle* style = nullptr);
  static std::string TextField(std::string_view text, const GuiStyle* style = nullptr);
  static float HorizontalSlider(float value, float left, float right);
  static void Box(std::string_view text, const GuiStyle* style = nullptr);
  static void Space(float pixels);
  static void BeginArea(GuiRect rect);
  static void EndArea();
  static void BeginHorizontal();
  static void EndHorizontal();
  static void BeginVertical();
  static void EndVertical();
  static Vector2 BeginScrollView(Vector2 scrollPosition);
  static void EndScrollView();
};

}  // namespace Engine
