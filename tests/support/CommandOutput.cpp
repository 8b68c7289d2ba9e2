/*
 * Runs a command through the shell and collects its standard output; if popen fails the result is
 * empty, and the exit status is dropped.
 */
#include "support/CommandOutput.h"

#include <cstdio>

std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n = 0;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    pclose(pipe);
  }
  return out;
}
