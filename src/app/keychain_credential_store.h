#pragma once
// The system's protected credential store (the desktop's secret service,
// through qtkeychain) as the engine's CredentialStore. Without qtkeychain at
// build time there is no store, and features that need one go without.

#include "services/platform/credential_store.h"

// Installs the system's store as CredentialStore::instance(), when there is one.
void installSystemCredentialStore();
