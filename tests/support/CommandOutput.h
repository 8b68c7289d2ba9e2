#pragma once
// Standard output of a shell command (tests that check a result with a reference tool).
#include <string>

std::string CommandOutput(const std::string& command);
