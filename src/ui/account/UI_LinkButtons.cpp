/*
 * Makes the account links work: the two legal buttons go through the parent gate, and the feedback
 * button first asks whether the servers can be reached. Click handlers are registered by name at
 * start-up, and the feedback button sets itself up from its stored type on each enable.
 */
#include "ui/account/UI_LinkButtons.h"

#include "core/routines/GCR.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/GameObject.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/MessageHandlers.h"
#include "engine/TypeRegistry.h"
#include "engine/WidgetKit.h"
#include "net/connection/NetworkManager.h"
#include "ui/account/UI_Window_ParentChallenge.h"

namespace {

// The lambda runs once during static initialisation; the bool exists only to give it something to
// initialise.
const bool gLinkButtonsRegistered = [] {
  Engine::MessageHandlers::Register<UI_Btn_TermsOfUse>("OnClick", [](UI_Btn_TermsOfUse& b, const auto&) { b.OnClick(); });
  Engine::MessageHandlers::Register<UI_Btn_PrivacyPolicy>("OnClick",
                                                          [](UI_Btn_PrivacyPolicy& b, const auto&) { b.OnClick(); });
  return true;
}();

void OpenGate(UI_Window_ParentChallenge::ChallengeType type) {
  UI_Window_ParentChallenge::Open(type, nullptr, LocalizationChartData::GetString("34875"), false);
}

}  // namespace

Engine::MemberTable UI_Btn_TermsOfUse::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Btn_TermsOfUse>("UI_Btn_TermsOfUse").Build();
}
KVRT_BUNDLE_COMPONENT(UI_Btn_TermsOfUse);
KVRT_REGISTER_TYPE(UI_Btn_TermsOfUse);

Engine::MemberTable UI_Btn_PrivacyPolicy::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Btn_PrivacyPolicy>("UI_Btn_PrivacyPolicy").Build();
}
KVRT_BUNDLE_COMPONENT(UI_Btn_PrivacyPolicy);
KVRT_REGISTER_TYPE(UI_Btn_PrivacyPolicy);

void UI_Btn_TermsOfUse::OnClick() { OpenGate(UI_Window_ParentChallenge::ChallengeType::TOS); }

void UI_Btn_PrivacyPolicy::OnClick() { OpenGate(UI_Window_ParentChallenge::ChallengeType::PRIVACY); }

void UI_Btn_Feedback::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  Setup(feedbackType);
}

void UI_Btn_Feedback::Setup(UI_Window_Feedback::FeedbackType inType) {
  feedbackType = inType;
  // The inactive object is left as it is and its label is not touched. Other types stay visible
  // whether or not the player is logged in.
  if (inType == UI_Window_Feedback::FeedbackType::CreateAvatar && !NetworkManager::IsLoggedIn()) {
    gameObject()->SetActive(false);
    return;
  }
  // Only the anniversary sign gets its text here, with 10 filled into the format.
  if (inType == UI_Window_Feedback::FeedbackType::Anniversary && labelWorldSign)
    labelWorldSign->text = LocalizationChartData::Format("63128", {int32_t{10}});
}

void UI_Btn_Feedback::BtnClicked_OpenFeedbackWindow() {
  Engine::Ref<Engine::UIButton> button = GetComponent<Engine::UIButton>();
  if (button) button->isEnabled = false;
  const UI_Window_Feedback::FeedbackType type = feedbackType;
  // Holds copies of the button reference and the type instead of this object, so a late answer
  // does not depend on it. The button is turned on again for either answer.
  auto done = [button, type](bool reachable) {
    if (reachable) UI_Window_Feedback::Open(type);
    if (button) button->isEnabled = true;
  };
  NetworkManager* network = NetworkManager::instance();
  GCR* gcr = GCR::instance();
  // With no network manager or runner no answer would ever come, so the callback is run by hand as
  // unreachable; otherwise the button would stay disabled.
  if (network == nullptr || gcr == nullptr) return done(false);
  gcr->StartCoroutine(network->CanReachKVRTServers(done, false));
}
