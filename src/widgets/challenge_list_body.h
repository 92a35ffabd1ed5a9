#pragma once
// ChallengeListBody: the flowchart challenges of the catalogue grouped by
// phase, each row with its emoji, title, language chip, test count and
// points, and a lock, a check or a chevron. Challenges open one after
// another; a locked row answers a press with a message, an open one is
// chosen. An optional how-to-play card leads the list; `trailing` (the team
// card) ends it. The list is made anew when the catalogue's completions or
// server list change, keeping the focused row.
//
// Keys: Up and Down move between rows, Enter and Space choose, Tab leaves
// the list for the widgets after it.

#include <QPointer>
#include <QWidget>
#include <functional>

#include "services/challenges/flowchart_challenge.h"

class ChallengeService;
class QAbstractButton;
class QScrollArea;
class QVBoxLayout;

class ChallengeListBody : public QWidget {
  Q_OBJECT
 public:
  static inline const QString kLockedMessage = QStringLiteral("Tantangan terkunci — selesaikan tantangan sebelumnya dulu.");
  static constexpr int kLockedMessageMs = 4000;

  struct Options {
    // Told the chosen open challenge (unless popOnSelect).
    std::function<void(const FlowchartChallenge&)> onSelect;
    bool showIntro = false;
    // A choice closes the surrounding page with it: closeRequested() is
    // emitted in place of onSelect.
    bool popOnSelect = false;
    // Shown at the end of the list; the body takes it over.
    QWidget* trailing = nullptr;
  };

  ChallengeListBody(ChallengeService& catalogue, Options options, QWidget* parent = nullptr);

  void setDark(bool dark);
  // Puts `trailing` at the list's end in place of the one given before (deleted).
  void setTrailing(QWidget* trailing);
  // Where the locked message shows (its bottom edge); the window without one.
  void setMessageHost(QWidget* host) { messageHost_ = host; }

  // The rows shown, in order (one per challenge).
  QList<QAbstractButton*> rows() const;
  QAbstractButton* rowFor(const QString& challengeId) const;
  // Phase headings shown, in order.
  QStringList phaseHeadings() const;
  QScrollArea* scrollArea() const { return scroll_; }

  // "🌱 Fase 1 — Dasar (Output & Variabel)"; signs 🌱 🔀 🔁 🧩, ⭐ for other phases.
  static QString phaseHeading(qint64 phase);
  // "3 test case · +30 Poin Jago".
  static QString detailLine(const FlowchartChallenge& challenge);

 Q_SIGNALS:
  void closeRequested(const FlowchartChallenge& challenge);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rebuild();
  void choose(const FlowchartChallenge& challenge, bool open);
  void moveFocus(QAbstractButton* from, int step);

  ChallengeService& catalogue_;
  Options options_;
  bool dark_ = true;
  bool started_ = false;
  QPointer<QWidget> messageHost_;
  QScrollArea* scroll_ = nullptr;
  QWidget* content_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QList<QAbstractButton*> rows_;
};
