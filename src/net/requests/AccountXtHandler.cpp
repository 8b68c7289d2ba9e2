/*
 * Builds the parameters of the account requests and hands them to NetworkManager::MakeRequest
 * under a short command. The guest and registration lists are made by functions of their own, so
 * they can be had without sending anything. Parameters go by position: a missing value is sent as
 * an empty text or "-1", never left out, since that would shift the ones behind it.
 */
#include "net/requests/AccountXtHandler.h"

#include <algorithm>

#include "core/GlobalSettingsManager.h"
#include "engine/Application.h"
#include "model/AccountRecords.h"
#include "model/LanguageIDUtil.h"
#include "model/UserInfoMe.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreSharedUtils.h"

namespace {

std::string LanguageIdText() {
  const LanguageId id = LanguageIDUtil::SystemLanguageToLanguageId(CoreGlobalSettingsManager::language());
  return Invariant::ToString(static_cast<int32_t>(id));
}

// Null when there is no instance or it is of another class; the caller then falls back to an empty
// version and platform "-1".
const GlobalSettingsManager* AccountSettings() {
  return dynamic_cast<const GlobalSettingsManager*>(CoreGlobalSettingsManager::coreInstance());
}

}  // namespace

NetworkManager::Params AccountXtHandler::CreateGuestAccountParams(const CreateAccountInfo& info) {
  const GlobalSettingsManager* settings = AccountSettings();
  std::string model = Engine::SystemInfo::deviceModel();
  std::replace(model.begin(), model.end(), '%', '_');
  NetworkManager::Params params = {LanguageIdText(), settings ? settings->version : std::string()};
  const std::vector<std::string> choices = info.ChoiceFields();
  // Two fields stand before the choices and four after them, so ChoiceFields() has to give 20 for
  // the total of 26.
  params.insert(params.end(), choices.begin(), choices.end());
  params.insert(params.end(), {settings ? settings->GetPlatformString() : std::string("-1"),
                               Invariant::ToString(CoreSharedUtils::GetClientDeviceType()), model, std::string()});
  return params;
}

void AccountXtHandler::RequestCreateGuestAccount(const CreateAccountInfo& info) {
  // The first flag chooses the world extension and the third restarts the keep-alive; both are off
  // for this request.
  NetworkManager::MakeRequest("lcg", CreateGuestAccountParams(info), false, false, false, false);
}

NetworkManager::Params AccountXtHandler::RegisterAccountParams(const RegisterAccountInfo& info) {
  std::string birthday;
  // Only a negative month means no birthday; month 3, day 7 and year 2010 give "3/7/2010".
  if (info.birthdayMonth >= 0) {
    birthday = Invariant::ToString(info.birthdayMonth) + "/" + Invariant::ToString(info.birthdayDay) + "/" +
               Invariant::ToString(info.birthdayYear);
  }
  const std::string gender = info.gender == RegisterAccountInfo::Gender::None
                                 ? std::string()
                                 : Invariant::ToString(static_cast<int32_t>(info.gender));
  return {info.userName, info.email, NetworkManager::EncryptPassword(info.password, true), birthday, gender};
}

void AccountXtHandler::RequestRegisterAccount(const RegisterAccountInfo& info) {
  NetworkManager::MakeRequest("uar", RegisterAccountParams(info), true, false, false, false);
}

void AccountXtHandler::RequestUserNameAvailableToRegister(const std::string& name) {
  NetworkManager::MakeRequest("uua", {LanguageIdText(), name}, true, false, true, false);
}

void AccountXtHandler::RequestTutorialComplete() {
  NetworkManager::MakeRequest("utc", {}, true, false, true, false);
  // Set as soon as the request is handed over, without waiting for an answer, so the local flag
  // can be ahead of the server.
  UserInfo::Me::SetPendingFlagsFromServer(static_cast<int32_t>(AccountPendingFlag::TutorialCompleted), true);
}

void AccountXtHandler::RequestDailyReset() { NetworkManager::MakeRequest("udr", {}, true, false, true, false); }
