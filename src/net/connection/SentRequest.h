#pragma once
// One extension request as a server manager received it.
#include <string>
#include <vector>

struct SentRequest {
  std::string command;
  std::vector<std::string> parameters;
  bool toWorldExtension = false;
  bool toSubRoom = false;
  bool restartKeepAlive = false;
};
