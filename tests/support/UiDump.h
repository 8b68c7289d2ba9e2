#pragma once
// The headless text of the widget-kit windows, as `kvrt-client --dump-ui` prints it.
#include <string>

#include "ui/framework/UiDump.h"

inline std::string DumpUi() { return UiDump::Text(); }
