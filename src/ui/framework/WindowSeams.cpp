#include "ui/framework/WindowSeams.h"

namespace {
WindowSeams gWindowSeams;
}

WindowSeams& WindowSeams::Get() { return gWindowSeams; }
void WindowSeams::Reset() { gWindowSeams = WindowSeams{}; }
