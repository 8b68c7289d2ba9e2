#pragma once
// Fills the buying helpers' window entries (SharedUtils::GameEnv) that the store windows serve:
// the gem upsell's set-up in create-account mode with the gem-bonus focus, and the item highlight
// window. Entries whose window does not exist yet stay empty.

// Installs the entries (once per run, after the helpers' statics were reset).
void InstallStoreWindowHooks();
