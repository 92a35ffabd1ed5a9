#pragma once
// Authenticated encryption of small texts kept in the preferences (AES-256-GCM
// with a fresh random nonce per seal). The label (for instance the preference
// key) is bound to the sealed text, so a sealed value copied under another
// key does not open.
//
//   QString stored = sealText(key, label, plain);        // "qvs1:" + base64
//   std::optional<QByteArray> back = openSealedText(key, label, stored);

#include <QByteArray>
#include <QString>
#include <optional>

namespace sealed_text {
constexpr int kKeyBytes = 32;
// A fresh random key of kKeyBytes.
QByteArray newKey();
}  // namespace sealed_text

// Empty when the key is not kKeyBytes long or encryption fails.
QString sealText(const QByteArray& key, const QString& label, const QByteArray& plain);
// nullopt for a wrong key or label, a changed text, or anything not sealed.
std::optional<QByteArray> openSealedText(const QByteArray& key, const QString& label, const QString& sealed);
