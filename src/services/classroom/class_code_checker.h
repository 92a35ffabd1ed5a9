#pragma once
// The class-code check of the class settings dialog: while the user types a
// class code, the server is asked (after 450 ms without typing) whether the
// code exists, and the class (and school) it belongs to is shown.
//
// Every change of the field advances the check sequence, so only the reply
// to the latest request is shown; a reply to an older one, or one that lands
// after the field was changed or emptied, changes nothing. A code that is
// already there when the dialog opens is checked at once.
//
//   idle (no status)  -> typing -> checking -> found (green) | not found (red)

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "services/classroom/classroom_timers.h"
#include "services/platform/quiz_server_client.h"

class ClassCodeChecker : public QObject {
  Q_OBJECT
 public:
  static constexpr int kPauseMs = 450;
  static inline const QString kCheckingText = QStringLiteral("Memeriksa kode kelas...");
  static inline const QString kNotFoundText = QStringLiteral("Kode tidak ditemukan — periksa kembali ke guru.");

  using Lookup = std::function<void(const QString& code, QObject* context,
                                    std::function<void(std::optional<ClassInfo>)> done)>;
  // `lookup` defaults to QuizServerClient::fetchClassInfo.
  explicit ClassCodeChecker(ClassroomTimers& timers = ClassroomTimers::real(), Lookup lookup = {},
                            QObject* parent = nullptr);
  ~ClassCodeChecker() override;

  // The dialog's first showing with the field's text: a non-blank code is
  // checked at once. Runs once.
  void start(const QString& fieldText);
  // Every change of the class-code field.
  void textChanged(const QString& fieldText);
  // Cancels the pending pause (the dialog closes).
  void stop();

  bool checking() const { return checking_; }
  bool valid() const { return valid_; }
  // The text under the field: empty while checking or idle.
  QString statusMessage() const { return status_; }
  int sequence() const { return sequence_; }
  bool checkScheduled() const;

  // "✓ Kelas " + name, then " — " + school when it has one.
  static QString foundText(const ClassInfo& info);

 Q_SIGNALS:
  void changed();

 private:
  void scheduleCheck();
  void scheduleCheckNow();
  void checkClassCode();

  ClassroomTimers& timers_;
  Lookup lookup_;
  QString text_;
  ClassroomTimers::Id pending_ = 0;
  int sequence_ = 0;
  bool checking_ = false;
  bool valid_ = false;
  bool started_ = false;
  QString status_;
};
