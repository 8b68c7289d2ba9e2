#pragma once
// The headless view of the widget-kit windows: the "UI Root" hierarchy as indented text, two
// spaces a level, children in sibling order, one line an object:
//   <name>[ [<component classes>]] active=<0|1>[ depth=<n>][ text="<label>"][ sprite=<atlas>/<name>]
//   [ enabled=<0|1>][ state=<Open|Opening|Closed|Closing>]
// The class list is left out for an object with no component but its transform. depth is a
// window's or panel's depth, else a widget's; labels that hide characters print one asterisk
// per character; enabled is a button's state; state is a window's. Numbers are invariant.
// Empty when there is no root. The canvas root follows, with the same state for canvas windows
// and ` text="<text>"` for canvas texts, then the actors' overlay canvas "UI_Actor_Canvas".
#include <string>

class UiDump {
 public:
  static std::string Text();
};
