#pragma once
// "cap": whether the previous captcha answer was accepted (true for any text but "0"); when it
// was not, the two images of the next captcha, read in sequence after it (empty otherwise).
#include <memory>
#include <string>

#include "net/replies/XtMessage.h"

class CaptchaMessage : public XtMessage {
  KVRT_TYPE(CaptchaMessage, XtMessage, "CaptchaMessage")

 public:
  CaptchaMessage() = default;
  explicit CaptchaMessage(std::shared_ptr<const Fields> inData);
  bool PrevReqValid = false;
  std::string TopImage;
  std::string BottomImage;
};
