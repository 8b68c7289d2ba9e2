#pragma once
// Fills the buying helpers' window entries (SharedUtils::GameEnv) that the store windows serve:
// the gem upsell's set-up in create-account mode with the gem-bonus focus, and the item highlight
// window; and the rewarded-ad entries (SharedUtils::AccountEnv) through the ads manager, which
// read no ad and report failure while there is no manager. Entries whose window does not exist
// yet stay empty.

// Installs the entries (once per run, after the helpers' statics were reset).
void InstallStoreWindowHooks();
