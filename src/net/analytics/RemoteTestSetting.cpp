#include "net/analytics/RemoteTestSetting.h"

#include "engine/JsonUtility.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable RemoteTestSetting::MakeMemberTable() {
  return Engine::MemberTableBuilder<RemoteTestSetting>("RemoteTestSetting")
      .Field("testActive", &RemoteTestSetting::testActive)
      .Field("testType", &RemoteTestSetting::testType)
      .Field("windowName", &RemoteTestSetting::windowName)
      .Field("testData", &RemoteTestSetting::testData)
      .Build();
}

bool RemoteTestSetting::Parse(std::string_view json, RemoteTestSetting& out, std::string& error) {
  out = RemoteTestSetting{};
  switch (Engine::JsonUtility::Overwrite(json, StaticMembers(), &out)) {
    case Engine::JsonUtility::Outcome::Read:
      return true;
    case Engine::JsonUtility::Outcome::Unreadable:
      error = "the text is not readable JSON";
      break;
    case Engine::JsonUtility::Outcome::NotAnObject:
      error = "the text is not a JSON object";
      break;
  }
  out = RemoteTestSetting{};
  return false;
}
