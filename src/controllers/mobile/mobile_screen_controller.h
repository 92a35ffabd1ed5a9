#pragma once
// MobileScreenController: the phone flowchart screen without its widgets. It
// owns the screen's state and its controllers (view, gestures, code, run),
// follows the document (the undo/redo mirror and the code on every change),
// runs the screen's start — the view fitted at once and again 220 ms later,
// the last flowchart's name, the Start/Stop template inserted on the very
// first start — and its close, after which nothing it started touches the
// state. It also words the footer.
//
// Whole-document replacements go through the screen's DocOpQueue one after
// another (applyInsert); a newer request makes an older one skip its
// follow-up (name, framing).
//
// The screen's features that are built elsewhere (files, autosave,
// notifications, the tour, opened files) plug into `features()`; an empty one is
// skipped.

#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "controllers/mobile/mobile_ask.h"
#include "controllers/mobile/mobile_clock.h"
#include "services/core/view_host.h"

class DocOpQueue;
class FlowchartModel;
class MobileCodeController;
class MobileDocReplacer;
class MobileEdgeController;
class MobileEditorState;
class MobileFiles;
class MobileGestureController;
class MobileNodeSheets;
class MobileNotifPoll;
class MobileSelectionCommands;
class MobileRunController;
class MobileViewControl;
class Preferences;
class QTimer;

struct MobileScreenFeatures {
  std::function<void()> loadRecentFiles;
  std::function<void()> checkAutoSaveRecovery;
  std::function<void()> autoSave;  // every 60 s
  std::function<void()> startNotifPoll;
  std::function<void()> showCoach;  // the tour
  std::function<void(const QString& path)> handleOpenedPath;
};

// The footer's texts.
struct MobileFooterInfo {
  QString name;
  QString count;     // "Node: 3", "Nodes: 3" or "Selected: 2"
  QString area;      // "Area: <height> x <width>"
  QString hint;      // empty unless a node is selected
};

class MobileScreenController : public QObject, public ExampleViewHost {
  Q_OBJECT
 public:
  static constexpr int kSecondFitMs = 220;
  static constexpr int kAutoSaveMs = 60000;
  static constexpr int kInsertSettleMs = 40;

  MobileScreenController(FlowchartModel& model, Preferences& prefs, MobileClock clock, QObject* parent = nullptr);
  ~MobileScreenController() override;

  MobileEditorState& state() const { return *state_; }
  MobileViewControl& view() const { return *view_; }
  MobileGestureController& gestures() const { return *gestures_; }
  MobileCodeController& code() const { return *code_; }
  MobileRunController& run() const { return *run_; }
  MobileSelectionCommands& selection() const { return *selection_; }
  MobileNodeSheets& sheets() const { return *sheets_; }
  MobileEdgeController& edges() const { return *edges_; }
  MobileDocReplacer& replacer() const { return *replacer_; }
  MobileFiles& files() const { return *files_; }
  MobileNotifPoll& notifications() const { return *notif_; }
  // The questions and messages of the controllers above (the screen answers them).
  MobileAsk& ask() { return ask_; }
  MobileScreenFeatures& features() { return features_; }
  Preferences& preferences() const { return prefs_; }
  // The ribbon's auto layout: fitted at once and again a frame later.
  void autoLayout();

  // The laid-out scene view (none before layout) and the screen-size guess.
  void setViewport(std::function<std::optional<QSizeF>()> viewport, std::function<QSizeF()> fallback);
  void setEnglish(bool english);

  // The work when the screen opens, and the work after its first frame is drawn.
  void start();
  void firstFrame();
  // Stops timers, animations and the toast; the run ends at its next step.
  void close();

  // Empties the document and runs `insert`, which calls its
  // argument once the new content is in; `label` becomes the name unless a
  // newer replacement was requested meanwhile, and `current` runs then too
  // (before the view is framed). `done` runs at the end in every case.
  void applyInsert(const QString& label, std::function<void(std::function<void()> inserted)> insert,
                   std::function<void()> done = {}, std::function<void()> current = {});
  // The passing editing and run state, cleared after a replacement.
  void resetDocumentTransientState();

  // The delay knob: a tap sets 1 ms; a vertical drag adds four times its
  // movement (down slows the run).
  void tapDelayKnob();
  void dragDelayKnob(double dy);

  MobileFooterInfo footerInfo() const;
  // "s=0.80 t=(-600,-390)".
  QString debugViewText() const;
  // Debug bar "Reset view": identity, then a fit 20 ms later.
  void resetView();

  // ExampleViewHost over the screen's view.
  std::optional<QSizeF> viewportSize() const override;
  std::optional<QPointF> viewToCanvas(QPointF viewPoint) const override;

 Q_SIGNALS:
  // The first-run template was inserted (tests, the tour).
  void firstRunInserted();

 private:
  void onDocumentChanged();

  FlowchartModel& model_;
  QPointer<FlowchartModel> modelAlive_;
  Preferences& prefs_;
  MobileClock clock_;
  MobileEditorState* state_;
  MobileViewControl* view_;
  MobileGestureController* gestures_;
  MobileCodeController* code_;
  MobileRunController* run_;
  MobileAsk ask_;
  MobileSelectionCommands* selection_;
  MobileNodeSheets* sheets_;
  MobileEdgeController* edges_;
  MobileDocReplacer* replacer_;
  MobileFiles* files_;
  MobileNotifPoll* notif_;
  DocOpQueue* docOps_;
  QTimer* autoSaveTimer_ = nullptr;
  MobileScreenFeatures features_;
  std::function<std::optional<QSizeF>()> viewport_;
  bool started_ = false;
};
