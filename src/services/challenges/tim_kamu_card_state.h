#pragma once
// TimKamuCardState: what the team card ("Tim Kamu") shows and does — the
// learner's team with its join code and members (the learner marked
// " (kamu)", the leader "👑 ketua"), the waiting line while team requests
// are queued, and creating or joining a team, one request at a time, each
// answered by a message. The team itself lives in the team service; the card
// keeps only `busy` and the student number, read once.
//
//   life     the constructor loads the service; start() after the first frame sends the queue
//   shown    team() members() waitingLine() busy()
//   actions  createTeam() joinTeam(), answered by message()
//
// A queued create or join that the server later refuses (while the card
// sends the queue) is told as the refusal's message, once.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "models/classroom/team_records.h"

class TeamAccess;

class TimKamuCardState : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMessageMs = 3000;
  static constexpr int kMaxNameLength = 40;
  static constexpr int kMaxCodeLength = 8;
  static inline const QString kSaved = QStringLiteral("Mantap! Tim kamu tersimpan.");

  struct MemberLine {
    QString name;  // with " (kamu)" for the learner
    bool leader = false;
  };

  // The message for a refused team request.
  static QString errorMessage(const QString& code);

  explicit TimKamuCardState(TeamAccess& team, QObject* parent = nullptr);

  void start();
  const std::optional<TeamInfo>& team() const;
  QList<MemberLine> members() const;
  bool waiting() const;  // queued requests: "⏳ Menunggu sinkron…"
  bool busy() const { return busy_; }
  QString nis() const { return nis_; }

  void createTeam(const QString& name);
  void joinTeam(const QString& code);

 Q_SIGNALS:
  void changed();
  void message(const QString& text);

 private:
  void run(std::function<void(QObject*, std::function<void(std::optional<QString>)>)> operation);

  TeamAccess& team_;
  QString nis_;
  bool busy_ = false;
};
