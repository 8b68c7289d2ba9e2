#pragma once
// The chart of the table "FeedbackChart". GetFeedbackDefWithFeedbackType answers the question
// of a feedback window type (the type table below; any other value: "82740").
#include <cstdint>
#include <memory>
#include <string_view>

#include "data/ChartDataObject.h"
#include "data/features/FeedbackDefs.h"

class FeedbackChartData : public ChartDataObject<FeedbackDef, FeedbackChartData> {
  KVRT_TYPE(FeedbackChartData, ChartDataObject<>, "FeedbackChartData")

 public:
  // The def id of a UI_Window_Feedback::FeedbackType value.
  static std::string_view FeedbackDefIDOfType(int32_t feedbackType);
  static std::shared_ptr<FeedbackDef> GetFeedbackDefWithFeedbackType(int32_t feedbackType) {
    return GetDefWithDefID(FeedbackDefIDOfType(feedbackType), true);
  }
};
