#pragma once
// The application's one typed key-value store: a JSON object in a file in the
// per-user configuration folder. Writes are debounced (300 ms) and atomic
// (QSaveFile). Reading a key whose stored value has another type gives the
// caller's default. A damaged file reads as empty and is left alone until the
// first real change, when it is kept aside as "<file>.damaged".

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <optional>

#include "services/core/json.h"

class Preferences : public QObject {
  Q_OBJECT
 public:
  // A store backed by the file at filePath (created on first write).
  explicit Preferences(const QString& filePath, QObject* parent = nullptr);
  // A store that never touches the disk (tests, fallbacks).
  static Preferences* createInMemory(QObject* parent = nullptr);
  ~Preferences() override;

  // The application-wide store. Created on first use at defaultFilePath()
  // unless setShared() installed another one (tests install an in-memory one).
  static Preferences& shared();
  static void setShared(Preferences* prefs);
  static QString defaultFilePath();

  bool containsKey(const QString& key) const;
  QStringList keys() const;

  QString getString(const QString& key, const QString& def = {}) const;
  qint64 getInt(const QString& key, qint64 def = 0) const;
  // Integers read as reals too; texts and booleans do not.
  double getDouble(const QString& key, double def = 0.0) const;
  bool getBool(const QString& key, bool def = false) const;
  QStringList getStringList(const QString& key, const QStringList& def = {}) const;
  // Present and of that type; nullopt otherwise.
  std::optional<QString> string(const QString& key) const;
  std::optional<qint64> integer(const QString& key) const;
  std::optional<double> real(const QString& key) const;
  std::optional<bool> boolean(const QString& key) const;
  std::optional<QStringList> stringList(const QString& key) const;
  // The stored value whatever its type (to keep an unreadable value aside).
  std::optional<Json> rawValue(const QString& key) const;

  void setString(const QString& key, const QString& value);
  void setInt(const QString& key, qint64 value);
  void setDouble(const QString& key, double value);
  void setBool(const QString& key, bool value);
  void setStringList(const QString& key, const QStringList& value);
  void remove(const QString& key);
  void clear();

  // Writes pending changes now. Returns false when the file could not be written
  // (the change stays in memory and is retried on the next change or flush).
  bool flush();

  QString filePath() const { return path_; }
  bool isInMemory() const { return path_.isEmpty(); }
  // True when the file existed but could not be read as a JSON object.
  bool loadedDamagedFile() const { return damaged_; }

 Q_SIGNALS:
  void changed(const QString& key);

 private:
  Preferences(QObject* parent);
  void load();
  void put(const QString& key, Json value);
  void scheduleWrite();

  QString path_;
  Json values_ = Json::object();
  QTimer writeTimer_;
  bool dirty_ = false;
  bool damaged_ = false;
};
