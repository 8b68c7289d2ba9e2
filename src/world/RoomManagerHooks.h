#pragma once
// Fills the shared helpers' level entries (SharedUtils::GameEnv) with the room manager: the
// scene load by name, the mini-game load and the level load by level def.

// Installs the entries (once per run, after the helpers' statics were reset).
void InstallRoomManagerHooks();
