#pragma once
// The captcha reply, least form: whether the previous answer was accepted (the reply's fields
// are read when its route is built).
#include <memory>

#include "net/replies/XtMessage.h"

class CaptchaMessage : public XtMessage {
  KVRT_TYPE(CaptchaMessage, XtMessage, "CaptchaMessage")

 public:
  CaptchaMessage() = default;
  bool PrevReqValid = false;
};
