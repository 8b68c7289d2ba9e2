/*
 * Each constructor reads one field and compares it with the exact text "1", so an empty field or a
 * word such as "true" leaves the success flag false.
 */
#include "net/replies/ads/AdMessages.h"

#include <string>
#include <utility>

#include "core/logging/Dbg.h"
#include "util/InvariantNumber.h"

AdStartMessage::AdStartMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  success_ = Data.ReadString() == "1";
  Dbg::Log(std::string("AdPendingMessage! Success? ") + Invariant::ToString(success_));
}

AdMysteryBoxRedeemMessage::AdMysteryBoxRedeemMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  success_ = Data.ReadString() == "1";
  Dbg::Log(std::string("AdMysteryBoxRedeemMessage! Success? ") + Invariant::ToString(success_));
}
