#pragma once
// FlowchartPage: the flowchart editor for phones. One full-screen canvas (the
// application's FlowchartCanvas, given touch) under an app bar with the run
// controls, the footer with the view switches, the floating "Editor" chip,
// the step-delay knob and, during a run, the floating Stop, the live
// variables card, the step toasts, the input card and, at the end, the result
// sheet. It edits the application's one document.
//
// The widgets only draw MobileScreenController's state and forward input.
// Under the app bar stands the ribbon with its menu panel; the drawer, the
// "Pro" sheet, the bell, the node sheets and properties overlay and the
// selected arrow's handles belong to the editing part
// (flowchart_page_editing.cpp). The challenge strip stands in its slot
// while a challenge runs; the challenge's panel is a sheet over the screen.

#include <QColor>
#include <QHash>
#include <memory>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "models/edge_routing.h"
#include "models/flow_node.h"

class AppScope;
class DelayKnob;
class FlowchartCanvas;
class LiveVarsPanel;
class CoachOverlay;
class MobileCanvasTouch;
class MobileDrawer;
class MobileMenuPanel;
class MobileRibbon;
class NodePropertiesOverlay;
enum class MobileTourTarget;
class MobileChallenges;
class MobileChallengeStrip;
class MobileChip;
class MobileFooter;
class MobileIconButton;
class MobileInputCard;
class MobileResultSheet;
class MobileScreenController;
class MobileToast;
class QDialog;
class QFrame;
class QLabel;
class QVBoxLayout;
struct MobileClock;

class FlowchartPage : public QWidget {
  Q_OBJECT
 public:
  explicit FlowchartPage(AppScope& scope, QWidget* parent = nullptr);
  // Tests drive the screen on their own clock.
  FlowchartPage(AppScope& scope, const MobileClock& clock, QWidget* parent = nullptr);
  ~FlowchartPage() override;

  MobileScreenController& controller() const { return *controller_; }
  FlowchartCanvas* canvas() const { return canvas_; }

  // Slots of the screen's later features (empty and hidden until filled).
  QWidget* ribbonSlot() const { return ribbonSlot_; }
  QWidget* challengeSlot() const { return challengeSlot_; }
  // The node properties overlay replaces the footer while it is set and a
  // node's properties are open.
  void setPropertiesOverlay(QWidget* overlay);
  MobileChip* proChip() const { return proChip_; }
  MobileIconButton* bellButton() const { return bell_; }
  MobileIconButton* drawerButton() const { return drawer_; }

  // Controls, by the names the tour and the tests use.
  MobileIconButton* runButton() const { return run_; }
  MobileIconButton* stepBackButton() const { return stepBack_; }
  MobileIconButton* stepNextButton() const { return stepNext_; }
  MobileIconButton* pauseButton() const { return pause_; }
  MobileChip* editorChip() const { return editor_; }
  DelayKnob* delayKnob() const { return knob_; }
  MobileIconButton* floatingStop() const { return floatingStop_; }
  MobileFooter* footer() const { return footer_; }
  LiveVarsPanel* liveVarsPanel() const { return liveVars_; }
  MobileToast* toast() const { return toast_; }
  QWidget* debugBar() const { return debugBar_; }
  QWidget* nodesDebugPanel() const;
  MobileInputCard* inputCard() const;
  MobileResultSheet* resultSheet() const;

  // The sheets and dialogs of the screen.
  QDialog* showCodeSheet();
  QDialog* showDelayDialog();

  // The ribbon, its menu panel and what they open.
  MobileRibbon* ribbon() const { return ribbon_; }
  NodePropertiesOverlay* propertiesPanel() const { return overlay_; }
  MobileMenuPanel* menuPanel() const;
  MobileDrawer* drawerPanel() const;
  CoachOverlay* coach() const;
  MobileMenuPanel* openMenu();
  QDialog* openAddNodeSheet();
  QDialog* openEditNodeSheet(NodeId id);
  MobileDrawer* openDrawer();
  QDialog* openProSheet();
  QDialog* showShortcuts();
  QDialog* showAbout();
  // Flowchart challenges: "Tantangan", the strip and the panel's sheet.
  MobileChallenges& challenges() const { return *challenges_; }
  MobileChallengeStrip* challengeStrip() const { return strip_; }
  QDialog* challengeSheet() const;
  // The spotlight tour, whatever the stored flag says.
  void showCoach();
  // The control a step of the tour points at (none for the steps without one).
  QWidget* tourTarget(MobileTourTarget target) const;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void buildAppBar(QVBoxLayout* column);
  void buildCanvasCard(QVBoxLayout* column);
  void buildFooter();
  void wire();
  void wireCanvas();
  void wireEditing();
  void refreshEditing();
  void refreshHandles();
  void wireChallenges();
  void refreshChallengeStrip();
  void openChallengeSheet(std::function<void()> closed);
  // The "Pro" sheet's rows open pages and the tour over it: the sheet steps
  // aside while they cover the screen and returns after.
  void coverProSheet(bool covered);
  void bindKeys();
  void refresh();
  void refreshCanvas();
  void refreshControls();
  void refreshFooter();
  void refreshOverlays();
  void placeOverlays();
  void syncViewToCanvas();
  void showMessage(const QString& text, int ms);
  void askInput(const QString& prompt, std::function<void(std::optional<QString>)> answer);
  bool isEditingText() const;
  std::optional<QByteArray> capturePng();
  void closeScreen();

  // What the canvas was last given.
  struct CanvasLook {
    bool dark = false;
    QColor background, grid;
    EdgeRenderMode edgeMode = EdgeRenderMode::elbow;
    bool snap = false, debug = false, connectMode = false;
    std::optional<qint64> connectSource, runFocus;
    QList<qint64> selected;
    QString selectedEdge;
  };

  AppScope& scope_;
  MobileScreenController* controller_;
  std::optional<CanvasLook> look_;
  std::optional<bool> appliedDark_;
  bool shownOnce_ = false;
  bool syncingView_ = false;

  QWidget* appBar_ = nullptr;
  MobileIconButton *drawer_ = nullptr, *run_ = nullptr, *stepBack_ = nullptr, *stepNext_ = nullptr,
                   *pause_ = nullptr, *bell_ = nullptr;
  QWidget* ribbonSlot_ = nullptr;
  QWidget* challengeSlot_ = nullptr;
  QWidget* card_ = nullptr;
  FlowchartCanvas* canvas_ = nullptr;
  MobileCanvasTouch* touch_ = nullptr;
  MobileFooter* footer_ = nullptr;
  QPointer<QWidget> propertiesOverlay_;
  MobileChip* editor_ = nullptr;
  MobileChip* proChip_ = nullptr;
  DelayKnob* knob_ = nullptr;
  MobileIconButton* floatingStop_ = nullptr;
  LiveVarsPanel* liveVars_ = nullptr;
  QWidget* debugBar_ = nullptr;
  QLabel* debugText_ = nullptr;
  QFrame* nodesDebug_ = nullptr;
  QLabel* nodesDebugText_ = nullptr;
  MobileToast* toast_ = nullptr;
  QPointer<MobileInputCard> inputCard_;
  QPointer<MobileResultSheet> resultSheet_;
  QList<QPointer<QDialog>> dialogs_;
  MobileRibbon* ribbon_ = nullptr;
  NodePropertiesOverlay* overlay_ = nullptr;
  QPointer<MobileMenuPanel> menu_;
  QPointer<MobileDrawer> drawerPanel_;
  QPointer<CoachOverlay> coach_;
  MobileChallenges* challenges_ = nullptr;
  MobileChallengeStrip* strip_ = nullptr;
  QPointer<QDialog> challengeSheet_;
  QPointer<QDialog> proSheet_;
  bool proSheetCovered_ = false;
  // The examples' thumbnails, kept while the screen lives.
  std::shared_ptr<QHash<QString, QByteArray>> thumbs_ = std::make_shared<QHash<QString, QByteArray>>();
  // A press at the left edge that may become the drawer's swipe.
  std::optional<QPoint> edgeSwipe_;
  // Footer buttons that appear and go.
  MobileIconButton *gridBtn_ = nullptr, *snapBtn_ = nullptr, *edgeBtn_ = nullptr, *dupBtn_ = nullptr,
                   *delBtn_ = nullptr, *fitBtn_ = nullptr, *debugBtn_ = nullptr, *zoomInBtn_ = nullptr,
                   *zoomOutBtn_ = nullptr;
};
