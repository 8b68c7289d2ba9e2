#pragma once
// Server global variables: "fvg" answers one variable (element 2 its def id, element 3 its value)
// and is tagged with the def id; "fvs", the answer to a set, is read the same way. Code may build
// one from made-up fields ("fvg", "-1", def id, value) and post it like a reply; built with no
// fields it reads nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "net/replies/XtMessage.h"

class GlobalVarGetMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(GlobalVarGetMessage, XtMessage, "GlobalVarGetMessage")

 public:
  GlobalVarGetMessage() = default;
  explicit GlobalVarGetMessage(std::shared_ptr<const Fields> inData);
  const std::string& GetTag() const override { return DefID; }
  std::string DefID;
  int32_t Value = 0;
};

class GlobalVarSetMessage : public GlobalVarGetMessage {
  KVRT_TYPE(GlobalVarSetMessage, GlobalVarGetMessage, "GlobalVarSetMessage")

 public:
  GlobalVarSetMessage() = default;
  explicit GlobalVarSetMessage(std::shared_ptr<const Fields> inData) : GlobalVarGetMessage(std::move(inData)) {}
};
