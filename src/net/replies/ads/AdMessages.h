#pragma once
// Answers to the rewarded-ad requests: "ads" (an ad may start) and "admb" (the ad mystery box
// was claimed). Success is element 2 being "1"; each logs its flag as it is read.
#include <memory>

#include "net/replies/XtMessage.h"

class AdStartMessage : public XtMessage, public ISuccessMessage {
  KVRT_TYPE(AdStartMessage, XtMessage, "AdStartMessage")

 public:
  explicit AdStartMessage(std::shared_ptr<const Fields> inData);
  bool Success() const override { return success_; }

 private:
  bool success_ = false;
};

class AdMysteryBoxRedeemMessage : public XtMessage, public ISuccessMessage {
  KVRT_TYPE(AdMysteryBoxRedeemMessage, XtMessage, "AdMysteryBoxRedeemMessage")

 public:
  explicit AdMysteryBoxRedeemMessage(std::shared_ptr<const Fields> inData);
  bool Success() const override { return success_; }

 private:
  bool success_ = false;
};
