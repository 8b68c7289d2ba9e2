#pragma once
// Feedback questions and polls. A question answers the text paired with its first open override
// calendar, else its default text. A poll is open from its start up to (not including) its end,
// taken as stored: a poll without dates is never open, one with only a start stays open.
#include <cstdint>
#include <memory>
#include <string>

#include "data/defs/BaseDef.h"
#include "util/DateTime.h"

class FeedbackDef : public BaseDef {
  KVRT_TYPE(FeedbackDef, BaseDef, "FeedbackDef")

 public:
  std::string LocalizationRefDefault = "Missing";
  StringList OverrideCalendarRef;
  StringList OverrideLocalizationRef;
  int32_t MaxInputCharacterCount = -1;
  std::string pollOverride = "Missing";

  void LoadEntry() override;
  std::string FeedbackQuestionDefID() const;
};

class FeedbackPollDef : public BaseDef {
  KVRT_TYPE(FeedbackPollDef, BaseDef, "FeedbackPollDef")

 public:
  int64_t _dateStart = 0;
  int64_t _dateEnd = 0;
  std::string _feedbackOverrideDefId = "Missing";
  std::string _titleLocDefId = "Missing";
  std::string _descriptionLocDefId = "Missing";
  StringList _pollOptionDefIds;

  void LoadEntry() override;
  // Looked up (errors shown) until found, then kept.
  std::shared_ptr<FeedbackDef> FeedbackOverride();
  const std::string& TitleLocDefId() const { return _titleLocDefId; }
  const std::string& DescriptionLocDefId() const { return _descriptionLocDefId; }
  const StringList& PollOptionDefIds() const { return _pollOptionDefIds; }
  bool IsActive() const;
  TimeSpan GetTimeLeftTimeSpan() const;

 private:
  std::shared_ptr<FeedbackDef> _feedbackOverride;
};
