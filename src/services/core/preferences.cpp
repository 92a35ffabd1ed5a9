/*
 * Keeps typed settings in one JSON object in memory and mirrors it to a file. The setters meet in
 * put(), which stores the value, schedules a write and then signals the change; remove() and
 * clear() follow the same order. Changes are gathered by a single-shot timer that calls flush(),
 * and the destructor flushes what is still pending. An empty path marks a store that is never
 * written. One instance can serve as the application-wide store through a file-local pointer.
 */
#include "services/core/preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "services/core/logging.h"

namespace {
// Not owned through this pointer. The destructor resets it when the shared instance dies, so that
// shared() does not return a deleted object.
Preferences* sharedPrefs = nullptr;
constexpr int kWriteDelayMs = 300;
}  // namespace

// Leaves the path empty, which by itself makes an in-memory store. The file-backed constructor
// delegates here for the timer and then sets the path and loads.
Preferences::Preferences(QObject* parent) : QObject(parent) {
  writeTimer_.setSingleShot(true);
  writeTimer_.setInterval(kWriteDelayMs);
  connect(&writeTimer_, &QTimer::timeout, this, [this] { flush(); });
}

Preferences::Preferences(const QString& filePath, QObject* parent) : Preferences(parent) {
  path_ = filePath;
  load();
}

Preferences* Preferences::createInMemory(QObject* parent) { return new Preferences(parent); }

Preferences::~Preferences() {
  // Saves a change made less than 300 ms ago, whose timer will no longer fire.
  if (dirty_) flush();
  if (sharedPrefs == this) sharedPrefs = nullptr;
}

QString Preferences::defaultFilePath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/quorvane/preferences.json");
}

Preferences& Preferences::shared() {
  if (!sharedPrefs) sharedPrefs = new Preferences(defaultFilePath());
  return *sharedPrefs;
}

// Stores the pointer only: a previous store is not deleted, and passing null lets the next
// shared() create the file-backed one.
void Preferences::setShared(Preferences* prefs) { sharedPrefs = prefs; }

void Preferences::load() {
  QFile f(path_);
  // A missing file is a normal first start: the store is empty but not marked as damaged.
  if (!f.exists()) return;
  if (!f.open(QIODevice::ReadOnly)) {
    qCWarning(lcPrefs).noquote() << "[prefs] cannot read" << path_ << f.errorString();
    damaged_ = true;
    return;
  }
  QString error;
  auto parsed = qv::tryParseJson(f.readAll(), &error);
  // Valid JSON of another kind, such as an array, also counts as damaged, because the rest of the
  // class looks values up by key in an object.
  if (!parsed || !parsed->is_object()) {
    qCWarning(lcPrefs).noquote() << "[prefs] damaged preferences file ignored:" << path_ << error;
    damaged_ = true;
    return;
  }
  values_ = std::move(*parsed);
}

bool Preferences::containsKey(const QString& key) const { return values_.contains(key.toStdString()); }

QStringList Preferences::keys() const {
  QStringList out;
  for (auto it = values_.begin(); it != values_.end(); ++it) out << QString::fromStdString(it.key());
  return out;
}

std::optional<QString> Preferences::string(const QString& key) const {
  auto it = values_.find(key.toStdString());
  if (it == values_.end() || !it->is_string()) return std::nullopt;
  return QString::fromStdString(it->get<std::string>());
}
std::optional<qint64> Preferences::integer(const QString& key) const {
  auto it = values_.find(key.toStdString());
  // A stored 2.0 is not an integer here and gives nullopt, whereas real() accepts both 2 and 2.0.
  if (it == values_.end() || !(it->is_number_integer() || it->is_number_unsigned())) return std::nullopt;
  return it->get<qint64>();
}
std::optional<double> Preferences::real(const QString& key) const {
  auto it = values_.find(key.toStdString());
  if (it == values_.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}
std::optional<bool> Preferences::boolean(const QString& key) const {
  auto it = values_.find(key.toStdString());
  if (it == values_.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}
std::optional<QStringList> Preferences::stringList(const QString& key) const {
  auto it = values_.find(key.toStdString());
  if (it == values_.end() || !it->is_array()) return std::nullopt;
  QStringList out;
  for (const auto& e : *it) {
    // One element of another kind rejects the whole list: ["a", 1] gives nullopt, not a shortened
    // list.
    if (!e.is_string()) return std::nullopt;
    out << QString::fromStdString(e.get<std::string>());
  }
  return out;
}

std::optional<Json> Preferences::rawValue(const QString& key) const {
  auto it = values_.find(key.toStdString());
  if (it == values_.end()) return std::nullopt;
  return *it;
}

QString Preferences::getString(const QString& key, const QString& def) const { return string(key).value_or(def); }
qint64 Preferences::getInt(const QString& key, qint64 def) const { return integer(key).value_or(def); }
double Preferences::getDouble(const QString& key, double def) const { return real(key).value_or(def); }
bool Preferences::getBool(const QString& key, bool def) const { return boolean(key).value_or(def); }
QStringList Preferences::getStringList(const QString& key, const QStringList& def) const {
  return stringList(key).value_or(def);
}

void Preferences::put(const QString& key, Json value) {
  const std::string k = key.toStdString();
  // JSON equality treats 2 and 2.0 as equal, which is why the kind is compared as well.
  auto it = values_.find(k);
  // Same value and same kind: no write, no signal.
  if (it != values_.end() && *it == value && it->type() == value.type()) return;
  values_[k] = std::move(value);
  // The value is stored and the write scheduled before the signal, so a slot that reads the key
  // sees the new value.
  scheduleWrite();
  Q_EMIT changed(key);
}

void Preferences::setString(const QString& key, const QString& value) { put(key, Json(value.toStdString())); }
void Preferences::setInt(const QString& key, qint64 value) { put(key, Json(value)); }
void Preferences::setDouble(const QString& key, double value) { put(key, Json(value)); }
void Preferences::setBool(const QString& key, bool value) { put(key, Json(value)); }
void Preferences::setStringList(const QString& key, const QStringList& value) { put(key, qv::toJson(value)); }

void Preferences::remove(const QString& key) {
  auto it = values_.find(key.toStdString());
  if (it == values_.end()) return;
  values_.erase(it);
  scheduleWrite();
  Q_EMIT changed(key);
}

void Preferences::clear() {
  // The names are copied first because they are still needed for the signals once the object is
  // empty. Slots see the fully cleared store from the first signal on.
  const QStringList all = keys();
  if (all.isEmpty()) return;
  values_ = Json::object();
  scheduleWrite();
  for (const QString& k : all) Q_EMIT changed(k);
}

void Preferences::scheduleWrite() {
  dirty_ = true;
  if (isInMemory()) {
    dirty_ = false;
    return;
  }
  // Starting a running timer restarts it, so a burst of changes leads to one write 300 ms after
  // the last of them.
  writeTimer_.start();
}

bool Preferences::flush() {
  // Stopping the timer keeps an explicit flush from being followed by a needless second one.
  writeTimer_.stop();
  if (!dirty_ || isInMemory()) return true;
  // QSaveFile does not create missing folders.
  QDir().mkpath(QFileInfo(path_).absolutePath());
  if (damaged_) {
    // Keep the unreadable file for the user instead of overwriting it silently.
    const QString aside = path_ + QStringLiteral(".damaged");
    // QFile::rename refuses to replace an existing file, so an older copy is removed first and
    // only the latest damaged file is kept. Clearing the flag stops later writes from moving a
    // good file aside.
    QFile::remove(aside);
    QFile::rename(path_, aside);
    damaged_ = false;
  }
  QSaveFile f(path_);
  if (!f.open(QIODevice::WriteOnly)) {
    qCWarning(lcPrefs).noquote() << "[prefs] cannot write" << path_ << f.errorString();
    return false;
  }
  f.write(qv::dumpJson(values_, 2));
  // commit() also fails when an earlier write failed, so the result of write() need not be tested.
  // On failure dirty_ stays set, which is what makes the next flush try again.
  if (!f.commit()) {
    qCWarning(lcPrefs).noquote() << "[prefs] cannot write" << path_ << f.errorString();
    return false;
  }
  dirty_ = false;
  return true;
}
