/*
 * Answers story flag questions from GameUIManager's static members, read afresh at each call.
 */
#include "data/features/StoryFlagsSeam.h"

#include "ui/framework/GameUIManager.h"

bool StoryFlagsSeam::SelchaStatueRestored() { return GameUIManager::SelchaStatueRestored; }

bool StoryFlagsSeam::JackalopesEnabled() { return GameUIManager::jackalopesEnabled; }
