/*
 * Marks a cutscene as watched and records the opening with its close callback, which is kept but
 * not called here.
 */
#include "ui/journey/UI_Window_DialogueScene.h"

#include "core/logging/Dbg.h"
#include "model/UserInfoMe.h"

void UI_Window_DialogueScene::OpenWindow(const std::string& inCutsceneDefId, std::function<void()> onClose) {
  UserInfo::Me::MarkCutsceneWatched(inCutsceneDefId);
  opened.push_back({inCutsceneDefId, std::move(onClose)});
  Dbg::Log("#Dialogue# cutscene " + inCutsceneDefId + " opened");
}
