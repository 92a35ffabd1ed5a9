#pragma once
// The teacher's preview of practice tasks: the state of the preview card
// (summary per phase, the phase and language chosen, the tasks loaded) with
// its two loads and texts, and how a template is drawn: its lines numbered,
// the student's regions marked, the other lines coloured by a small
// highlighter shared by every language.

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <optional>

#include "models/classroom/practice_records.h"

namespace practice_preview {

enum class TokenKind { string, comment, number, keyword };
struct TokenRun {
  int start = 0;
  int length = 0;
  TokenKind kind = TokenKind::keyword;
  bool operator==(const TokenRun&) const = default;
};

// The keyword set of a language ("dart" for keys not in the table).
const QSet<QString>& keywordsFor(const QString& lang);
// The coloured runs of one line, left to right; plain text has none.
QList<TokenRun> highlightLine(const QString& line, const QString& lang);

struct TemplateLine {
  QString text;
  bool region = false;     // inside a student's region, markers included
  QList<TokenRun> runs;    // empty for a region line (drawn in one colour)
};
// Line endings normalised, split at LF (a final LF gives a last empty line).
QList<TemplateLine> templateLines(const QString& templateText, const QString& lang);

}  // namespace practice_preview

class PracticePreviewController : public QObject {
  Q_OBJECT
 public:
  static constexpr int kPhases = 10;
  explicit PracticePreviewController(const std::optional<QString>& classCode, QObject* parent = nullptr);

  // Reloads the summary when the code differs from the one before.
  void setClassCode(const std::optional<QString>& classCode);
  const std::optional<QString>& classCode() const { return classCode_; }

  int phase() const { return phase_; }
  const QString& lang() const { return lang_; }
  void setPhase(int phase);
  void setLang(const QString& lang);

  bool loading() const { return loading_; }
  bool active() const { return active_; }
  const std::optional<QString>& className() const { return className_; }
  const std::optional<QString>& error() const { return error_; }
  const QList<PracticeAssignment>& assignments() const { return assignments_; }
  const std::optional<PracticeSummary>& summary() const { return summary_; }
  bool summaryLoading() const { return summaryLoading_; }
  const std::optional<QString>& summaryError() const { return summaryError_; }

  void loadSummary();
  void load();

  // Texts of the card.
  QString intro() const;
  // The phases with tasks, in the order received; empty when none.
  QList<PracticePhaseSummary> summaryPhases() const;
  static QString chipText(const PracticePhaseSummary& phase);
  // The note the task area shows instead of tasks; none when tasks show.
  std::optional<QString> resultNote() const;

  static QList<std::pair<QString, QString>> languageChoices();

 Q_SIGNALS:
  void changed();

 private:
  std::optional<QString> classCode_;
  int phase_ = 1;
  QString lang_ = QStringLiteral("dart");
  bool loading_ = false;
  bool active_ = true;
  std::optional<QString> className_;
  std::optional<QString> error_;
  QList<PracticeAssignment> assignments_;
  std::optional<PracticeSummary> summary_;
  bool summaryLoading_ = false;
  std::optional<QString> summaryError_;
  int summarySeq_ = 0;
};
