#pragma once
// MobileDocReplacer: every whole-document replacement of the phone screen
// that is not a file — the new blank flowchart, a built-in example, the
// tour's random example and its closing "Jumlah 1..n". Each one runs on the
// screen's document queue through applyInsert, so a newer request makes an
// older one skip its follow-up.
//
// Work is never replaced silently: the new flowchart asks while the chart has
// nodes, an example asks "Ganti Flowchart" while it has nodes, and the tour
// and opening a file ask the same when the chart holds unsaved work beyond
// the Start → Stop template ("Tidak" skips the replacement).

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class MobileCodeController;
class MobileEditorState;
class MobileScreenController;
struct MobileAsk;

class MobileDocReplacer : public QObject {
  Q_OBJECT
 public:
  static inline const QString kTourEndKey = QStringLiteral("Jumlah 1..n");

  MobileDocReplacer(MobileScreenController& screen, const MobileAsk& ask, QObject* parent = nullptr);

  // Deletes the autosave file (the files part sets it).
  std::function<void()> clearAutoSave;
  // Picks the random example's index below `count` (tests fix it).
  std::function<int(int count)> randomIndex;

  // The label of an example key (or of "New Flowchart") in the screen's language.
  QString label(const QString& key) const;
  // The example keys whose key or label contains the search text (any case).
  QStringList filterExamples(const QString& search) const;
  // Examples grid columns: 4 from 600 pixels wide, else 2.
  static int gridColumns(int screenWidth);

  // Whether the chart holds work that a replacement would lose: neither
  // empty nor only the Start → Stop template, and changed since it was last
  // saved, opened or put in.
  bool holdsUnsavedWork() const;
  // Asks "Ganti Flowchart" about replacing the chart with `what` when it
  // holds unsaved work; `go(true)` when the replacement may run.
  void confirmReplacement(const QString& what, std::function<void(bool)> go);
  // The chart as it is now counts as saved.
  void markClean();

  // ---- replacements (`done` runs when the replacement has run or was declined) ----------------
  void newBlankFlowchart(std::function<void()> done = {});
  // A tile of the examples grid: nothing while a replacement runs; asks while
  // the chart has nodes; `closePanel` runs before the replacement starts.
  void chooseExample(const QString& key, std::function<void()> closePanel = {}, std::function<void()> done = {});
  // The tour's replacements.
  void insertRandomExampleAutoConfirm(std::function<void()> done = {});
  void insertTourEndExample(std::function<void()> done = {});
  // Replaces the chart with the example at once (no question).
  void applyExample(const QString& key, std::function<void()> done = {});

 private:
  MobileScreenController& screen_;
  MobileEditorState& state_;
  const MobileAsk& ask_;
};
