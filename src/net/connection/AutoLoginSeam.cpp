#include "data/AutoLoginSeam.h"

#include "net/connection/NetworkManager.h"

void AutoLoginSeam::SetAutoLogin(bool autoLogin) { NetworkManager::SetAutoLogin(autoLogin); }
