#pragma once
// TeamMissionModel: the team mission of one running team challenge, as the
// challenge panel shows it below the results: the three phase chips, the
// members' progress, at most one hand-in button, the call to help, the open
// help requests and the button that asks the team for help. The server's
// state comes from the team service (its map of challenge states); the model
// keeps only `busy` and the learner's student number and name.
//
//   life      made for one challenge; start steps in the constructor, fetchState() after the first frame
//   input     setResult() (the panel's last check; none while checking)
//   shown     chips() memberRows() handIn() banner() helpRows() canAskHelp() busy() loading()
//   actions   handInNow() help() askHelp(), each answered by message()
//
// The student number and name are read before anything is shown, so the
// learner's own open request never offers "Bantu ✓". Without a number the
// learner is known by name, as the classroom server knows them.

#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "services/challenges/challenge_checker.h"
#include "services/challenges/flowchart_challenge.h"

class TeamAccess;
struct HelpRequest;

class TeamMissionModel : public QObject {
  Q_OBJECT
 public:
  enum class HandIn { none, individual, team, retry };

  struct Chip {
    QString label;  // "Pikir Sendiri", "Kerja Tim", "Coba Lagi"
    bool done = false;
    QString text() const { return (done ? QStringLiteral("✓ ") : QStringLiteral("○ ")) + label; }
  };
  struct HelpRow {
    qint64 id = 0;
    QString text;          // "🙋 Rina — Aku bingung membuat kondisi"
    bool canHelp = false;  // another learner's request: "Bantu ✓"
  };

  static constexpr int kMessageMs = 3000;

  // The kinds of help request with their labels, in the order offered.
  static const QList<QPair<QString, QString>>& helpKinds();
  // The label of a kind; the kind itself when it is not one of helpKinds().
  static QString helpLabel(const QString& kind);
  // The message for an operation's result: `success` without a code.
  static QString messageFor(const std::optional<QString>& code, const QString& success);
  static QString handInLabel(HandIn handIn);

  TeamMissionModel(TeamAccess& team, FlowchartChallenge challenge, QObject* parent = nullptr);

  // Asks the server for the challenge's team state (after the first frame);
  // the answer arrives through the service's map.
  void fetchState();
  void setResult(const std::optional<ChallengeCheckResult>& result);

  const FlowchartChallenge& challenge() const { return challenge_; }
  QString targetText() const;  // "🎯 target 80"
  QList<Chip> chips() const;
  // No team state of the challenge yet: "Memuat status tim…" and nothing else.
  bool loading() const;
  QStringList memberRows() const;
  HandIn handIn() const;
  QString banner() const;  // empty: none
  QList<HelpRow> helpRows() const;
  bool canAskHelp() const;
  bool busy() const { return busy_; }

  void handInNow();
  void help(qint64 requestId);
  void askHelp(const QString& kind);

 Q_SIGNALS:
  void changed();
  // A result to show for kMessageMs, replacing the one shown.
  void message(const QString& text);

 private:
  using Operation = std::function<void(QObject* context, std::function<void(std::optional<QString>)> done)>;
  void run(Operation operation, const QString& success);
  bool passed() const { return result_ && result_->passed; }
  bool isOwn(const HelpRequest& request) const;

  TeamAccess& team_;
  FlowchartChallenge challenge_;
  std::optional<ChallengeCheckResult> result_;
  QString myNis_;
  QString myName_;
  bool busy_ = false;
};
