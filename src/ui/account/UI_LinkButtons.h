#pragma once
// Buttons that open a page behind the parent gate or the feedback form:
// - `UI_Btn_TermsOfUse` and `UI_Btn_PrivacyPolicy` open the parent gate for their page, with
//   the text of "34875" as the reason; the page opens only once the gate is passed;
// - `UI_Btn_Feedback` opens the form of its category once the game's web services answer (the
//   button is disabled meanwhile); a CreateAvatar button hides itself while logged out.
#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "ui/account/UI_Window_Feedback.h"

namespace Engine {
class UILabel;
}

class UI_Btn_TermsOfUse : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_TermsOfUse, ManagedBehaviour, "UI_Btn_TermsOfUse")
  KVRT_MEMBERS(UI_Btn_TermsOfUse)

 public:
  UI_Btn_TermsOfUse() = default;
  UI_Btn_TermsOfUse(const UI_Btn_TermsOfUse& other) = default;
  void OnClick();
};

class UI_Btn_PrivacyPolicy : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_PrivacyPolicy, ManagedBehaviour, "UI_Btn_PrivacyPolicy")
  KVRT_MEMBERS(UI_Btn_PrivacyPolicy)

 public:
  UI_Btn_PrivacyPolicy() = default;
  UI_Btn_PrivacyPolicy(const UI_Btn_PrivacyPolicy& other) = default;
  void OnClick();
};

class UI_Btn_Feedback : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_Feedback, ManagedBehaviour, "UI_Btn_Feedback")

 public:
  UI_Btn_Feedback() = default;
  UI_Btn_Feedback(const UI_Btn_Feedback& other) = default;
  UI_Window_Feedback::FeedbackType feedbackType = UI_Window_Feedback::FeedbackType::General;
  Engine::Ref<Engine::UILabel> labelWorldSign;
  void Setup(UI_Window_Feedback::FeedbackType inType);
  void BtnClicked_OpenFeedbackWindow();
  void MOnEnable() override;
};
