#pragma once
// A script of device input for headless runs (`kvrt-client --input FILE`) and tests. One command
// per line, "<seconds> <kind> <arguments>", applied at the begin step of the first frame whose
// real time since start is at or after <seconds>; lines at the same time keep their order. Blank
// lines and lines starting with '#' are skipped. Numbers are plain decimals ("0.2", "-0.98").
//
//   1.0 accel 0.2 0 -0.98            acceleration in g (device axes, see Input.h)
//   1.0 gyro on | off | supported | unsupported
//   1.0 gyro attitude X Y Z W | rate X Y Z | gravity X Y Z | user X Y Z
//   1.0 mouse move DX DY | at X Y | scroll D | present | absent | down N | up N
//   1.0 key down NAME | key up NAME
//   1.0 touch down ID X Y | touch move ID X Y | touch up ID | touch cancel ID   (pixels)
//   1.0 touch on ID NAME...          finger ID down where the main camera shows the origin of
//                                    the active object named NAME (the rest of the line; a
//                                    warning when none is in front of it)
//   1.0 text TEXT...                 characters typed on a physical keyboard
//   1.0 keyboard height H | type TEXT... | done | cancel
//   1.0 permission NAME granted | denied | never
//   1.0 dialog INDEX                 answers the oldest open native dialog
//   1.0 layer NAME EVENT ARGS...     fires EVENT on the live scripted layers named NAME
//                                    (ScriptedLayer.h; the arguments are single words)
//   1.0 press NAME                   a tap on the widget-kit control whose object is named NAME:
//                                    the first active, enabled button found is clicked
//                                    (UIButton::Click); else the first active text input is
//                                    selected (and every other one unselected), so that typed
//                                    text goes to it; neither logs a warning. "A/NAME"
//                                    takes only an object NAME below an object named A
//   1.0 press NAME N                 the N-th (from 1) active, enabled button named NAME, in
//                                    hierarchy order (a warning when there are fewer)
//   1.0 hold NAME                    a press begins on the first active object named NAME with
//                                    an event listener ("A/NAME" as above), which the kit points
//                                    at while held (a warning when there is none)
//   1.5 release NAME                 that press ends; the kit points where it did before
//
// A malformed line is logged as an error with its line number and skipped; the rest runs.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class InputScript {
 public:
  struct Command {
    int line = 0;
    double time = 0;
    std::function<void()> apply;
  };

  // Parses `text`; malformed lines are logged ("<source> line N: <reason>: <text>") and counted.
  static InputScript Parse(std::string_view text, std::string_view source = "input script");
  // Reads and parses a file; an unreadable file logs an error and gives an empty script.
  static InputScript Load(const std::filesystem::path& file);

  const std::vector<Command>& commands() const { return commands_; }
  size_t errorCount() const { return errors_; }

  // Feeds the commands to the current runtime's input as their times come.
  void Start() const;

 private:
  std::vector<Command> commands_;
  size_t errors_ = 0;
};

}  // namespace Engine
