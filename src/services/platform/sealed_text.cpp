/*
 * Seals text with AES-256-GCM and opens it again, using OpenSSL. A sealed text is the prefix
 * followed by the Base64 form of nonce, ciphertext and tag, in that order, and opening cuts it
 * apart by the same fixed lengths. Key and label must be the same on both sides; a failure gives
 * an empty string when sealing and nullopt when opening.
 */
#include "services/platform/sealed_text.h"

#include <QRandomGenerator>
#include <memory>
#include <openssl/evp.h>

namespace {

// The nonce is filled in 32-bit words, so its length must stay a multiple of 4: 12 bytes are 3
// words. Changing either length makes stored texts unreadable.
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
const QLatin1String kPrefix("qvs1:");

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

const unsigned char* bytes(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }
unsigned char* bytes(QByteArray& b) { return reinterpret_cast<unsigned char*>(b.data()); }

}  // namespace

QByteArray sealed_text::newKey() {
  QByteArray key(kKeyBytes, Qt::Uninitialized);
  QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(key.data()),
                                       reinterpret_cast<quint32*>(key.data() + key.size()));
  return key;
}

QString sealText(const QByteArray& key, const QString& label, const QByteArray& plain) {
  if (key.size() != sealed_text::kKeyBytes) return {};
  // Each call draws a new nonce, because GCM must not use one twice with the same key. Sealing the
  // same text again therefore gives a different result.
  QByteArray nonce(kNonceBytes, Qt::Uninitialized);
  QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(nonce.data()),
                                       reinterpret_cast<quint32*>(nonce.data() + nonce.size()));
  // The label is authenticated but not stored in the result, so the opener has to supply it.
  const QByteArray aad = label.toUtf8();
  CipherContext ctx(EVP_CIPHER_CTX_new());
  QByteArray out(plain.size() + 16, Qt::Uninitialized);
  int len = 0, total = 0;
  // The order matters: cipher first, then nonce length, then key and nonce. The update without an
  // output buffer feeds in the label and must precede the text.
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1 ||
      EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1 ||
      EVP_EncryptUpdate(ctx.get(), nullptr, &len, bytes(aad), int(aad.size())) != 1 ||
      EVP_EncryptUpdate(ctx.get(), bytes(out), &len, bytes(plain), int(plain.size())) != 1)
    return {};
  total = len;
  if (EVP_EncryptFinal_ex(ctx.get(), bytes(out) + total, &len) != 1) return {};
  total += len;
  out.truncate(total);
  QByteArray tag(kTagBytes, Qt::Uninitialized);
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, tag.data()) != 1) return {};
  // GCM adds no padding, so 100 bytes of text give 12 + 100 + 16 = 128 bytes before Base64.
  const QByteArray whole = nonce + out + tag;
  return kPrefix + QString::fromLatin1(whole.toBase64());
}

std::optional<QByteArray> openSealedText(const QByteArray& key, const QString& label, const QString& sealed) {
  if (key.size() != sealed_text::kKeyBytes || !sealed.startsWith(kPrefix)) return std::nullopt;
  const auto decoded = QByteArray::fromBase64Encoding(sealed.mid(kPrefix.size()).toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  // Fewer than 28 bytes cannot hold nonce and tag, and the cuts below rely on this.
  if (!decoded || decoded.decoded.size() < kNonceBytes + kTagBytes) return std::nullopt;
  const QByteArray& all = decoded.decoded;
  const QByteArray nonce = all.left(kNonceBytes);
  QByteArray tag = all.right(kTagBytes);
  const QByteArray body = all.mid(kNonceBytes, all.size() - kNonceBytes - kTagBytes);
  const QByteArray aad = label.toUtf8();
  CipherContext ctx(EVP_CIPHER_CTX_new());
  QByteArray out(body.size() + 16, Qt::Uninitialized);
  int len = 0, total = 0;
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1 ||
      EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1 ||
      EVP_DecryptUpdate(ctx.get(), nullptr, &len, bytes(aad), int(aad.size())) != 1 ||
      EVP_DecryptUpdate(ctx.get(), bytes(out), &len, bytes(body), int(body.size())) != 1)
    return std::nullopt;
  total = len;
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1) return std::nullopt;
  // The final step compares the tag. Until it succeeds the bytes in `out` are unverified, so no
  // earlier exit returns them.
  if (EVP_DecryptFinal_ex(ctx.get(), bytes(out) + total, &len) != 1) return std::nullopt;
  total += len;
  out.truncate(total);
  return out;
}
