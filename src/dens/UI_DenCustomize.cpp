/*
 * Opening stores and logs the requested menu first; the window request itself carries only the
 * window id and a null.
 */
#include "dens/UI_DenCustomize.h"

#include <string>

#include "core/logging/Dbg.h"
#include "ui/framework/KVRTWindowManager.h"

void UI_DenCustomize::Open(Menu inStartMenu) {
  _openings.push_back(inStartMenu);
  Dbg::Log(std::string("#Den# Den customiser asked for on the ") +
           (inStartMenu == Menu::Furniture ? "Furniture" : "Switch") + " menu");
  KVRTWindowManager::OpenWindow(_windowId, nullptr);
}
