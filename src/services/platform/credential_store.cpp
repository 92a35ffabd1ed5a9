#include "services/platform/credential_store.h"

namespace {
CredentialStore* installed = nullptr;
}

CredentialStore* CredentialStore::instance() { return installed; }
void CredentialStore::setInstance(CredentialStore* store) { installed = store; }
