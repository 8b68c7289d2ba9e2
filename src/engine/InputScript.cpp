/*
 * Turns timed script lines into closures sorted by time and runs them from the input's frame feed.
 * InputScript::Parse splits each line into words and gives them to a LineParser, which checks the
 * arguments at once and returns a closure; an empty closure marks a bad line. Closures own copies
 * of their values because they run long after the parsed text may be gone. Objects are looked up
 * by name only when a closure runs, so a missing one is a warning then and not a parse error.
 */
#include "engine/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/AsciiText.h"
#include "engine/Camera.h"
#include "engine/DevicePermissions.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/NativeDialog.h"
#include "engine/ScriptedLayer.h"
#include "engine/SystemKeyboard.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UIEventListener.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitInput.h"

namespace Engine {
namespace {

// "NAME" names the object; "A/B/NAME" also wants ancestors named B and, above it, A (not
// necessarily the direct parents).
bool PressNameMatches(const GameObject& object, std::string_view path) {
  // The last name of the path must be the object's own; the names before it are then matched going
  // up the hierarchy.
  size_t slash = path.rfind('/');
  if (object.name() != path.substr(slash == std::string_view::npos ? 0 : slash + 1)) return false;
  const Transform* at = object.transform()->parent();
  // Each turn cuts off the name just matched and climbs to the nearest ancestor with the one
  // before it: "A/B/NAME" becomes "A/B" and looks for B, then "A" and looks for A above that B.
  // Taking the nearest match leaves the most ancestors for the names still to come.
  while (slash != std::string_view::npos) {
    path = path.substr(0, slash);
    slash = path.rfind('/');
    const std::string_view ancestor = path.substr(slash == std::string_view::npos ? 0 : slash + 1);
    while (at && at->gameObject()->name() != ancestor) at = at->parent();
    if (!at) return false;
    // Steps past the matched ancestor, so that "A/A/NAME" needs two ancestors named A.
    at = at->parent();
  }
  return true;
}

constexpr size_t kShownLine = 120;  // bytes of a bad line quoted in the log

// Accepts a word only when from_chars consumes all of it: "3x", an empty word, "+1" and values out
// of range for T give nullopt.
template <class T>
std::optional<T> Number(std::string_view w) {
  T v{};
  const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  if (ec != std::errc() || p != w.data() + w.size()) return std::nullopt;
  // from_chars also reads "inf" and "nan", which would otherwise pass as times or coordinates.
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// Parses the arguments of one command into the action that applies it; sets `why` on failure.
class LineParser {
 public:
  // The words must be views into `line` itself: TouchOn, Text and Keyboard subtract data pointers
  // to find where the rest of the line begins.
  LineParser(std::vector<std::string_view> words, std::string_view line, std::shared_ptr<Ref<GameObject>> pointedBefore)
      : w_(std::move(words)), line_(line), pointedBefore_(std::move(pointedBefore)) {}

  // Needs at least two words, as the kind is read from w_[1] unchecked. Each failing path below
  // sets why_ and returns an empty function, which the caller takes as the sign of an error.
  std::function<void()> Parse(std::string& why) {
    const std::string_view kind = w_[1];
    std::function<void()> f;
    if (kind == "accel") f = Accel();
    else if (kind == "gyro") f = Gyro();
    else if (kind == "mouse") f = Mouse();
    else if (kind == "key") f = Key();
    else if (kind == "touch") f = TouchLine();
    else if (kind == "text") f = Text();
    else if (kind == "keyboard") f = Keyboard();
    else if (kind == "permission") f = Permission();
    else if (kind == "dialog") f = Dialog();
    else if (kind == "layer") f = Layer();
    else if (kind == "press") f = Press();
    else if (kind == "hold" || kind == "release") f = Hold(kind == "hold");
    else why_ = "unknown kind \"" + std::string(kind) + "\"";
    why = why_;
    return f;
  }

 private:
  // `n` includes the time and the kind, so "1.0 accel X Y Z" is checked with 5 and a mismatch
  // reports 3 expected arguments.
  bool Count(size_t n) {
    if (w_.size() == n) return true;
    why_ = "expected " + std::to_string(n - 2) + " arguments after \"" + std::string(w_[1]) + "\"";
    return false;
  }
  // Reads three words starting at `from`; callers check the word count first, since the indexes
  // are not checked here.
  std::optional<Vector3> Vec3(size_t from) {
    const auto x = Number<float>(w_[from]), y = Number<float>(w_[from + 1]), z = Number<float>(w_[from + 2]);
    if (!x || !y || !z) {
      why_ = "bad number";
      return std::nullopt;
    }
    return Vector3(*x, *y, *z);
  }

  std::function<void()> Accel() {
    if (!Count(5)) return {};
    const auto v = Vec3(2);
    if (!v) return {};
    return [g = *v] { Input::SetAcceleration(g); };
  }

  std::function<void()> Gyro() {
    // Three words are taken as a state, so "gyro rate" without numbers is reported as an unknown
    // state.
    if (w_.size() == 3) {
      const std::string_view a = w_[2];
      if (a == "on") return [] { Input::SetGyroEnabled(true); };
      if (a == "off") return [] { Input::SetGyroEnabled(false); };
      if (a == "supported") return [] { Input::SetGyroSupported(true); };
      if (a == "unsupported") return [] { Input::SetGyroSupported(false); };
      why_ = "unknown gyro state \"" + std::string(a) + "\"";
      return {};
    }
    if (w_.size() < 3) {
      why_ = "expected a gyro state or value";
      return {};
    }
    const std::string_view what = w_[2];
    if (what == "attitude") {
      // Seven words: time, kind, "attitude" and four numbers, the first three read by Vec3 and W
      // on its own.
      if (!Count(7)) return {};
      const auto q = Vec3(3);
      const auto qw = Number<float>(w_[6]);
      if (!q || !qw) {
        why_ = "bad number";
        return {};
      }
      return [a = Quaternion(q->x, q->y, q->z, *qw)] { Input::SetGyroAttitude(a); };
    }
    if (!Count(6)) return {};
    const auto v = Vec3(3);
    if (!v) return {};
    if (what == "rate") return [g = *v] { Input::SetGyroRotationRate(g); };
    if (what == "gravity") return [g = *v] { Input::SetGyroGravity(g); };
    if (what == "user") return [g = *v] { Input::SetGyroUserAcceleration(g); };
    why_ = "unknown gyro value \"" + std::string(what) + "\"";
    return {};
  }

  std::function<void()> Mouse() {
    // Each form tests the word count together with its keyword, so a known keyword with the wrong
    // number of arguments falls through to the usage message at the end.
    if (w_.size() == 3 && w_[2] == "present") return [] { Input::SetMousePresent(true); };
    if (w_.size() == 3 && w_[2] == "absent") return [] { Input::SetMousePresent(false); };
    if (w_.size() == 5 && w_[2] == "move") {
      const auto dx = Number<float>(w_[3]), dy = Number<float>(w_[4]);
      if (dx && dy) return [d = Vector2(*dx, *dy)] { Input::MoveMouse(d); };
      why_ = "bad number";
      return {};
    }
    if (w_.size() == 4 && w_[2] == "scroll") {
      const auto d = Number<float>(w_[3]);
      if (d) return [d = *d] { Input::ScrollMouse(d); };
      why_ = "bad number";
      return {};
    }
    if (w_.size() == 5 && w_[2] == "at") {
      const auto x = Number<float>(w_[3]), y = Number<float>(w_[4]);
      if (x && y) return [p = Vector2(*x, *y)] { Input::SetMousePosition(p); };
      why_ = "bad number";
      return {};
    }
    if (w_.size() == 4 && (w_[2] == "down" || w_[2] == "up")) {
      const auto b = Number<int>(w_[3]);
      if (b && *b >= 0) return [b = *b, down = w_[2] == "down"] { Input::SetMouseButton(b, down); };
      why_ = "bad button";
      return {};
    }
    why_ = "expected mouse move DX DY, at X Y, scroll D, present, absent, down N or up N";
    return {};
  }

  std::function<void()> Key() {
    // The key name is copied but not checked, so a misspelled one is no parse error.
    if (w_.size() == 4 && (w_[2] == "down" || w_[2] == "up"))
      return [k = std::string(w_[3]), down = w_[2] == "down"] { Input::SetKey(k, down); };
    why_ = "expected key down NAME or key up NAME";
    return {};
  }

  std::function<void()> TouchLine() {
    // Tested first because a name with spaces leaves the word count open. "onto" moves a finger
    // that is already down, while "on" puts it down.
    if (w_.size() >= 5 && (w_[2] == "on" || w_[2] == "onto")) return TouchOn(w_[2] == "onto");
    const bool placed = w_.size() == 6 && (w_[2] == "down" || w_[2] == "move");
    const bool lifted = w_.size() == 4 && (w_[2] == "up" || w_[2] == "cancel");
    if (!placed && !lifted) {
      why_ = "expected touch down|move ID X Y or touch up|cancel ID";
      return {};
    }
    // Both remaining forms have the finger id as their fourth word.
    const auto id = Number<int>(w_[3]);
    if (!id || *id < 0) {
      why_ = "bad finger id";
      return {};
    }
    if (lifted) {
      if (w_[2] == "up") return [id = *id] { Input::EndTouch(id); };
      return [id = *id] { Input::CancelTouch(id); };
    }
    const auto x = Number<float>(w_[4]), y = Number<float>(w_[5]);
    if (!x || !y) {
      why_ = "bad number";
      return {};
    }
    if (w_[2] == "down") return [id = *id, p = Vector2(*x, *y)] { Input::BeginTouch(id, p); };
    return [id = *id, p = Vector2(*x, *y)] { Input::MoveTouch(id, p); };
  }

  // Finger ID down (or, held, moved) where the main camera shows the origin of the active object
  // named NAME.
  std::function<void()> TouchOn(bool move) {
    const auto id = Number<int>(w_[3]);
    if (!id || *id < 0) {
      why_ = "bad finger id";
      return {};
    }
    // The name is the rest of the line, spaces included.
    const size_t nameAt = static_cast<size_t>(w_[4].data() - line_.data());
    return [id = *id, name = std::string(line_.substr(nameAt)), move] {
      const GameObject* target = GameObject::Find(name);
      const Camera* camera = Camera::main();
      // A missing object or camera yields the default vector, so both cases meet a point that is
      // not in front of the camera in the one depth test below.
      const Vector3 at = target && camera ? camera->WorldToScreenPoint(target->transform()->position()) : Vector3();
      if (at.z <= 0) {
        Debug::LogWarning("input script: no object named " + name + " in front of the main camera to touch");
        return;
      }
      if (move)
        Input::MoveTouch(id, Vector2(at.x, at.y));
      else
        Input::BeginTouch(id, Vector2(at.x, at.y));
    };
  }

  // The characters typed: the rest of the line after "text ", spaces included.
  std::function<void()> Text() {
    if (w_.size() < 3) {
      why_ = "expected text TEXT";
      return {};
    }
    // Cutting the line at the first text word, instead of joining the words, keeps inner spacing:
    // "1.0 text a  b" is cut at byte 9 and types "a  b" with both spaces.
    const size_t at = static_cast<size_t>(w_[2].data() - line_.data());
    return [t = std::string(line_.substr(at))] { Input::TypeText(t); };
  }

  std::function<void()> Keyboard() {
    if (w_.size() == 3 && w_[2] == "done") return [] { SystemKeyboard::PressDone(); };
    if (w_.size() == 3 && w_[2] == "cancel") return [] { SystemKeyboard::PressCancel(); };
    if (w_.size() >= 4 && w_[2] == "type") {
      // The text is the rest of the line after "type ", spaces included.
      const size_t at = static_cast<size_t>(w_[3].data() - line_.data());
      return [t = std::string(line_.substr(at))] { SystemKeyboard::TypeText(t); };
    }
    if (w_.size() == 4 && w_[2] == "height") {
      const auto h = Number<float>(w_[3]);
      if (h && *h >= 0)
        return [h = *h] {
          // Only the height comes from the script. The width is read when the command runs, and
          // the origin is set to 0, 0.
          Rect a = SystemKeyboard::area();
          SystemKeyboard::SetArea(Rect(0, 0, a.width, h));
        };
      why_ = "bad height";
      return {};
    }
    why_ = "expected keyboard height H, type TEXT, done or cancel";
    return {};
  }

  std::function<void()> Permission() {
    if (!Count(4)) return {};
    const std::string_view a = w_[3];
    PermissionAnswer answer;
    // "never" is a denial for good, not the lack of an answer.
    if (a == "granted") answer = PermissionAnswer::Granted;
    else if (a == "denied") answer = PermissionAnswer::Denied;
    else if (a == "never") answer = PermissionAnswer::DeniedForGood;
    else {
      why_ = "expected granted, denied or never";
      return {};
    }
    return [p = std::string(w_[2]), answer] { DevicePermissions::Answer(p, answer); };
  }

  std::function<void()> Dialog() {
    if (!Count(3)) return {};
    const auto b = Number<int>(w_[2]);
    // The lowest index accepted is -1. Whether a dialog is open can only be known when the command
    // runs, hence the warning there.
    if (!b || *b < -1) {
      why_ = "bad button index";
      return {};
    }
    return [b = *b] {
      if (!NativeDialog::Answer(b)) Debug::LogWarning("input script: no native dialog is open to answer");
    };
  }

  std::function<void()> Layer() {
    if (w_.size() < 4) {
      why_ = "expected a layer name and an event";
      return {};
    }
    // The event's arguments start at the fifth word; with just a layer and an event the list is
    // empty.
    std::vector<std::string> arguments(w_.begin() + 4, w_.end());
    return [layer = std::string(w_[2]), event = std::string(w_[3]), arguments = std::move(arguments)] {
      ScriptedLayer::FireOn(layer, event, arguments);
    };
  }

  std::function<void()> Press() {
    // A fourth word is always read as a number, so "press Play Now" fails with a bad button number
    // instead of looking for "Play Now".
    if (w_.size() == 4) return PressNth();
    if (!Count(3)) return {};
    return [name = std::string(w_[2])] {
      // The search goes on when Click returns false, so a button that does not take the click does
      // not hide a later one of the same name.
      for (UIButton* button : FindObjectsOfType<UIButton>())
        if (PressNameMatches(*button->gameObject(), name) && button->Click()) return;
      UIInput* pressed = nullptr;
      for (UIInput* input : FindObjectsOfType<UIInput>())
        if (!pressed && PressNameMatches(*input->gameObject(), name) && input->isActiveAndEnabled()) pressed = input;
      if (!pressed) {
        Debug::LogWarning("input script: no active button named " + name + " to press");
        return;
      }
      // Selection is set on each input found, not just the pressed one, so that the others give
      // theirs up before the kit's selected object changes.
      for (UIInput* input : FindObjectsOfType<UIInput>()) input->SetSelected(input == pressed);
      WidgetKit::SetSelectedObject(pressed->gameObject());
    };
  }

  // "hold NAME": a press begins on the first active object named NAME that has an event
  // listener, which the kit points at until "release NAME" ends that press (the object the kit
  // pointed at before is pointed at again, so later touches fall through as before).
  std::function<void()> Hold(bool down) {
    if (!Count(3)) return {};
    // The captured pointer is shared by the hold and release closures of one script, which is how
    // release learns what hold saved. Both find the widget by name when they run.
    return [name = std::string(w_[2]), down, pointedBefore = pointedBefore_] {
      GameObject* held = nullptr;
      for (UIEventListener* listener : FindObjectsOfType<UIEventListener>())
        if (PressNameMatches(*listener->gameObject(), name) && listener->isActiveAndEnabled()) {
          held = listener->gameObject();
          break;
        }
      if (!held) {
        Debug::LogWarning(std::string("input script: no active widget named ") + name + " to " +
                          (down ? "hold" : "release"));
        return;
      }
      // The object pointed at is saved before it is replaced, and the widget is already the
      // hovered one when its press is delivered.
      if (down) {
        *pointedBefore = WidgetKit::hoveredObject();
        WidgetKit::SetHoveredObject(held);
        WidgetKit::DeliverPress(held, true);
        return;
      }
      WidgetKit::DeliverPress(held, false);
      // The old object is put back only if the kit still points at the held widget; a change made
      // during the hold stays.
      if (WidgetKit::hoveredObject() == held) WidgetKit::SetHoveredObject(pointedBefore->get());
      *pointedBefore = nullptr;
    };
  }

  // "press NAME N": the N-th (from 1) active, enabled button named NAME, in hierarchy order.
  std::function<void()> PressNth() {
    const auto nth = Number<int>(w_[3]);
    if (!nth || *nth < 1) {
      why_ = "bad button number";
      return {};
    }
    return [name = std::string(w_[2]), nth = *nth] {
      // The count is raised last in the condition, so only buttons that pass the other tests are
      // numbered. With an enabled, a disabled and another enabled button of one name, N = 2 clicks
      // the third.
      int seen = 0;
      for (UIButton* button : FindObjectsOfType<UIButton>())
        if (PressNameMatches(*button->gameObject(), name) && button->isEnabled && button->isActiveAndEnabled() &&
            ++seen == nth) {
          button->Click();
          return;
        }
      Debug::LogWarning("input script: no active button " + std::to_string(nth) + " named " + name + " to press");
    };
  }

  // w_[0] is the time, w_[1] the kind, and arguments start at w_[2].
  std::vector<std::string_view> w_;
  std::string_view line_;
  std::shared_ptr<Ref<GameObject>> pointedBefore_;  // what the kit pointed at before a hold
  // Stays empty when the line is good.
  std::string why_;
};

// Makes a line fit for one log entry by cutting it and replacing control bytes. The cast matters
// where char is signed: without it, bytes of 0x80 and up would compare as negative and turn into
// '?'.
std::string Shown(std::string_view line) {
  std::string s(line.substr(0, kShownLine));
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return line.size() > kShownLine ? s + "..." : s;
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, std::string_view source) {
  InputScript script;
  // One slot for the whole script, handed to each LineParser so that a hold and its release on
  // different lines share it.
  const auto pointedBefore = std::make_shared<Ref<GameObject>>();
  int number = 0;
  size_t pos = 0;
  // The last line may lack a newline: `end` is then the text's size and `pos` goes one past it,
  // which ends the loop. A text that ends in a newline gives one more, empty line, which is
  // skipped.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // Counted before blank lines and comments are skipped, so logged numbers match the file.
    ++number;
    // Drops the carriage return of CRLF files, which would otherwise end up in text taken as the
    // rest of the line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> words = SplitAsciiWords(line);
    if (words.empty() || words[0][0] == '#') continue;
    std::string why;
    const auto time = Number<double>(words[0]);
    std::function<void()> apply;
    if (!time || *time < 0)
      why = "bad time \"" + Shown(words[0]) + "\"";
    else if (words.size() < 2)
      why = "missing kind";
    else
      apply = LineParser(words, line, pointedBefore).Parse(why);
    if (!apply) {
      ++script.errors_;
      Debug::LogError(std::string(source) + " line " + std::to_string(number) + ": " + why + ": " + Shown(line));
      continue;
    }
    script.commands_.push_back({number, *time, std::move(apply)});
  }
  // Start walks the list once with an index, so it must be in time order; lines may be written in
  // any order.
  std::stable_sort(script.commands_.begin(), script.commands_.end(),
                   [](const Command& a, const Command& b) { return a.time < b.time; });
  return script;
}

InputScript InputScript::Load(const std::filesystem::path& file) {
  // Binary mode passes the bytes on unchanged; Parse deals with line ends itself.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Debug::LogError("input script: cannot read " + file.string());
    return {};
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Parse(text, file.filename().string());
}

void InputScript::Start() const {
  // The feed gets its own copy of the commands, so the script may be destroyed after Start. The
  // index sits behind a shared pointer so that copies of the feed advance together and no command
  // runs twice.
  auto commands = std::make_shared<std::vector<Command>>(commands_);
  auto next = std::make_shared<size_t>(0);
  // Runs all commands that are due, not one per frame: with commands at 1.0, 1.0 and 1.02 and
  // frames at 0.98, 1.01 and 1.03, the first frame runs none, the second two and the third one.
  Input::SetFrameFeed([commands, next] {
    // Real time of the frame; a hair of slack keeps "1.0" from missing the frame that a sum of
    // simulated steps puts a rounding error short of it.
    const double now = Time::realtimeSinceStartupAsDouble() + 1e-9;
    while (*next < commands->size() && (*commands)[*next].time <= now) (*commands)[(*next)++].apply();
  });
}

}  // namespace Engine
