#pragma once
// An address per server tier: "Dev", "Stage", "Prod" ("Missing" when absent).
#include <string>

#include "data/defs/BaseDef.h"

class URLDef : public BaseDef {
  KVRT_TYPE(URLDef, BaseDef, "URLDef")

 public:
  std::string dev;
  std::string stage;
  std::string prod;

  void LoadEntry() override;
};
