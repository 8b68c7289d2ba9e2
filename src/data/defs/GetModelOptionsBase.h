#pragma once
// Base records for the options of a model and of a texture look-up; feature code derives its
// own options from them.
#include <string>

struct GetModelOptionsBase {
  std::string bundleIDPostfix;
};

struct GetTextureOptionsBase {};
