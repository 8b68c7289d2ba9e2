#pragma once
// Reads the generated test-vector files of tests/vectors/: one case per line,
// tab-separated fields, with \\ \t \n \r and \uXXXX escapes.
#include <string>
#include <vector>

namespace TestSupport {

struct VectorLine {
  std::vector<std::string> fields;
  int lineNumber = 0;
};

// Path of a file under tests/vectors/ of the source tree.
std::string VectorPath(const std::string& name);

// All lines of the file; fails the current test when it cannot be read.
std::vector<VectorLine> ReadVectorFile(const std::string& name);

}  // namespace TestSupport
