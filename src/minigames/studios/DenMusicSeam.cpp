/*
 * Forwards the world's music calls to the den switcher; a present DenManager means being in a den.
 */
#include "world/audio/DenMusicSeam.h"

#include "dens/DenManager.h"
#include "minigames/studios/DenMusicSwitcher.h"

bool DenMusicSeam::InDen() { return DenManager::instance() != nullptr; }

void DenMusicSeam::PauseDenMusic() { DenMusicSwitcher::PauseDenMusic(); }

void DenMusicSeam::ResumeOriginalMusic() { DenMusicSwitcher::ResumeOriginalMusic(); }
