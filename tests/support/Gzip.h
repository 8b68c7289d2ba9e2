#pragma once
#include <string>

// The gzip form of `text`, as a server sends a compressed body.
std::string Gzip(const std::string& text);
