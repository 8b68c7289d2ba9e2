#pragma once
// Connects the loading and level managers to the bundle manager: the bundle log and the unload of
// level bundles in a level change, the level bundles' manifest entries, loads and download
// progress; and the loading manager's wait for the window manager. The back-button blocker stays
// with the window framework.

// Installs the hooks (once per run, after the managers' statics were reset).
void InstallClientBundleHooks();
