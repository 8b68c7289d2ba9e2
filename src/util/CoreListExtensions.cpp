/*
 * Passes the list templates' error texts to Dbg, which their header does not include.
 */
#include "util/CoreListExtensions.h"

#include "core/logging/Dbg.h"

void CoreListExtensions::LogError(const char* text) { Dbg::LogError(text); }
