/*
 * Sends the text to the error log and opens no window.
 */
#include "core/ErrorPopup.h"

#include "core/logging/Dbg.h"

void ErrorPopup::OpenPopupWithText(std::string_view text) { Dbg::LogError(text); }
