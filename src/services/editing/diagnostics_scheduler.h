#pragma once
// Diagnostics while the user types: for Dart, C, C++, Python and Pascal the
// language's analyser runs (and the symbol index is rebuilt) 350 ms after the
// last change of a burst; the diagnostics become underline ranges by severity
// and one marker per line for the gutter and the minimap (per line the first
// error wins, else the first warning; info never marks a line). Other
// languages are only highlighted, so their diagnostics are cleared.
//
// The analysers come in through DiagnosticsSource; the timer is injectable so
// tests can drive the clock.

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <functional>
#include <memory>

#include "services/editing/text_edit.h"
#include "services/intel/dart_diagnostic.h"
#include "services/intel/symbol_index.h"

// A one-shot timer that can be restarted and cancelled.
class DebounceTimer {
 public:
  virtual ~DebounceTimer() = default;
  virtual void start(int ms, std::function<void()> fire) = 0;
  virtual void cancel() = 0;
  virtual bool isActive() const = 0;
};

class QtDebounceTimer : public DebounceTimer {
 public:
  QtDebounceTimer();
  void start(int ms, std::function<void()> fire) override;
  void cancel() override;
  bool isActive() const override;

 private:
  QTimer timer_;
  std::function<void()> fire_;
};

struct DiagnosticsSource {
  // The diagnostics of a text ("dart" also gets the project's file names and
  // the names other files declare).
  std::function<QList<DartDiagnostic>(const QString& language, const QString& text,
                                      const QSet<QString>& projectFiles,
                                      const QSet<QString>& externalNames)>
      diagnose;
  std::function<std::shared_ptr<const CodeSymbolIndex>(const QString& language, const QString& text)>
      index;
};

// The controller's underline ranges, sorted by severity in list order.
struct DiagnosticRanges {
  QList<TextRange> errors, warnings, infos;
  // Returns whether any of the three lists changed.
  bool set(const QList<DartDiagnostic>& diagnostics);
  bool isEmpty() const { return errors.isEmpty() && warnings.isEmpty() && infos.isEmpty(); }
};

// One marker diagnostic per 1-based line.
QMap<int, DartDiagnostic> lineMarkers(const QList<DartDiagnostic>& diagnostics, const QString& text);

class DiagnosticsScheduler : public QObject {
  Q_OBJECT
 public:
  static constexpr int delayMs = 350;

  explicit DiagnosticsScheduler(DiagnosticsSource source, std::unique_ptr<DebounceTimer> timer = {},
                                QObject* parent = nullptr);

  void setLanguage(const QString& language) { language_ = language; }
  const QString& language() const { return language_; }
  void setProjectContext(const QSet<QString>& projectFiles, const QSet<QString>& externalNames);

  // After every change: a run 350 ms after the last change of the text, or,
  // for a language without analysis, everything cleared.
  void schedule(const QString& currentText);
  // The run itself (the timer calls it).
  void analyzeNow(const QString& text);
  // Cancels a pending run and empties everything.
  void clear();

  const QList<DartDiagnostic>& diagnostics() const { return diagnostics_; }
  const QMap<int, DartDiagnostic>& markers() const { return markers_; }
  const DiagnosticRanges& ranges() const { return ranges_; }
  std::shared_ptr<const CodeSymbolIndex> symbolIndex() const { return index_; }
  bool pending() const { return timer_->isActive(); }
  int runs() const { return runs_; }

 Q_SIGNALS:
  // The underline ranges changed (the code field redraws its text).
  void rangesChanged();
  // Diagnostics, markers or the symbol index changed (gutter, status bar).
  void rebuildNeeded();

 private:
  DiagnosticsSource source_;
  std::unique_ptr<DebounceTimer> timer_;
  QString language_ = QStringLiteral("dart");
  QSet<QString> projectFiles_;
  QSet<QString> externalNames_;
  QString pendingText_;
  QString lastAnalyzed_;
  QString lastIndexed_;
  QList<DartDiagnostic> diagnostics_;
  QMap<int, DartDiagnostic> markers_;
  DiagnosticRanges ranges_;
  std::shared_ptr<const CodeSymbolIndex> index_;
  int runs_ = 0;
};
