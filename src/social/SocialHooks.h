#pragma once
// Fills the shared helpers' account seams from the buddy table and the room's avatars.
void InstallSocialHooks();
