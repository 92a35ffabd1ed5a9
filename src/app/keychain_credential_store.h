#pragma once
// The system's protected credential store (the desktop's secret service,
// through qtkeychain) as the engine's CredentialStore. A desktop without a
// keyring service answers "unavailable"; nothing falls back to plain text.

#include "services/platform/credential_store.h"

// Installs the system's store as CredentialStore::instance().
void installSystemCredentialStore();
