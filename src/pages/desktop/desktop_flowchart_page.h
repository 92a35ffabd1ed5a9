#pragma once
// DesktopFlowchartPage: the desktop workbench, what the home route shows. A
// thin frame around WorkbenchController and the canvas, arrow and
// arrow-reshaping controllers: the sidebar, the ribbon, the canvas with its
// floating controls, the right panel, the bottom panel and the status line,
// separated by 5 px drag bars. The panels are frames that later parts fill
// (sidebarPanel(), ribbon(), simulationPanel(), bottomPanel()).

#include <QPointer>

class QVariantAnimation;
#include <QWidget>
#include <optional>

#include "services/translation/target_lang.h"

class AppScope;
class ArrangeCommands;
class DocOpQueue;
class DocumentController;
class ExportController;
class NodeClipboard;
class PropertiesController;
class PropertiesPanel;
class QtWorkbenchDialogs;
class RibbonBar;
class SidebarController;
class SidebarView;
class WorkbenchCommands;
class WorkbenchMenus;
class CanvasChip;
class CanvasController;
class CanvasMinimap;
class DropHoverOverlay;
class EdgeController;
class EdgeDragController;
class FlowchartCanvas;
class PanelDivider;
class QAbstractButton;
class QLabel;
class QMenu;
class StatusLine;
class TabBtn;
class ToolbarBtn;
class WorkbenchCoach;
class WorkbenchController;
class WorkbenchPanel;
class WorkbenchRunView;
class CodePanelView;
class ZoomBar;
class Edge;
class ChallengePanel;
class ChallengeSessionController;
struct FlowchartChallenge;

class DesktopFlowchartPage : public QWidget {
  Q_OBJECT
 public:
  // `initialLang`: the target language a project workspace opens the page with.
  explicit DesktopFlowchartPage(AppScope& scope, std::optional<TargetLang> initialLang = std::nullopt,
                                QWidget* parent = nullptr);
  ~DesktopFlowchartPage() override;

  WorkbenchController& controller() { return *controller_; }
  CanvasController& canvasController() { return *canvasController_; }
  EdgeController& edgeController() { return *edgeController_; }
  EdgeDragController& edgeDragController() { return *edgeDrag_; }
  FlowchartCanvas* canvas() const { return canvas_; }
  QWidget* canvasBox() const { return canvasBox_; }
  StatusLine* statusLine() const { return status_; }
  CanvasMinimap* minimap() const { return minimap_; }
  ZoomBar* zoomBar() const { return zoomBar_; }
  DropHoverOverlay* dropOverlay() const { return dropOverlay_; }
  CanvasChip* selectedBadge() const { return selectedBadge_; }
  CanvasChip* counterChip() const { return counter_; }
  WorkbenchPanel* sidebarPanel() const { return sidebar_; }
  QWidget* ribbon() const { return ribbon_; }
  WorkbenchPanel* simulationPanel() const { return simulation_; }
  WorkbenchPanel* bottomPanel() const { return bottom_; }
  PanelDivider* divider(char which) const;
  // The run, the simulation panel's body and the bottom panel's views.
  WorkbenchRunView* runView() const { return runView_; }
  // The Code tab: generated code in the editor, its header controls, running it.
  CodePanelView* codePanel() const { return codePanel_; }
  // The guided builder and the spotlight tour.
  WorkbenchCoach& coach() { return *coach_; }
  CanvasChip* coachChip() const { return coachChip_; }
  DocumentController& documentController() { return *document_; }
  PropertiesController& propertiesController() { return *properties_; }
  ArrangeCommands& arrangeCommands() { return *arrange_; }
  SidebarController& sidebarController() { return *sidebarController_; }
  WorkbenchCommands& commands() { return *commands_; }
  ExportController& exportController() { return *export_; }
  DocOpQueue& docOpQueue() { return *queue_; }
  RibbonBar* ribbonBar() const { return ribbonBar_; }
  // The ribbon's sideways scroll and the two arrows shown while it overflows.
  class QScrollArea* ribbonScroll() const { return ribbonScroll_; }
  QAbstractButton* ribbonScrollButton(bool forward) const { return forward ? ribbonRight_ : ribbonLeft_; }
  SidebarView* sidebarView() const { return sidebarView_; }
  PropertiesPanel* propertiesPanel() const { return propertiesPanel_; }
  WorkbenchMenus* menus() const { return menus_; }
  // The challenge solved on this page; while one runs its column takes the
  // simulation panel's place.
  ChallengeSessionController& challengeSession() { return *challenge_; }
  WorkbenchPanel* challengeColumn() const { return challengeColumn_; }
  ChallengePanel* challengePanel() const { return challengePanel_; }
  // Starts a challenge on the open chart (the sidebar's list calls it); no
  // question asked: the chart comes back when the challenge is left.
  void startChallenge(const FlowchartChallenge& challenge);
  // The panel's "Keluar Tantangan": the chart of before the challenge returns.
  void exitChallenge();

  // A two-second message at the bottom of the page.
  void showSnack(const QString& text);
  // The label dialog for an arrow (opened by a tap, a double tap or the menu).
  void editEdgeLabel(const Edge& edge);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void buildFrame();
  void buildCanvas();
  void wireCanvas();
  void applyLayout();
  void applyTheme();
  void retranslate();
  void placeOverlays();
  void refreshCanvasState();
  void refreshSelectionBadge();
  void refreshCounter();
  void refreshEdgeHandles();
  void showEdgeMenu(const Edge& edge, QPoint globalPos);
  bool isEditingText() const;
  void buildDocumentCommands();
  void runPageCommand(int command);
  void refreshDocumentTitle();
  void buildChallengeColumn(class QHBoxLayout* row);
  void refreshChallengeColumn();

  AppScope& scope_;
  WorkbenchController* controller_;
  EdgeController* edgeController_;
  CanvasController* canvasController_;
  EdgeDragController* edgeDrag_;
  WorkbenchRunView* runView_ = nullptr;
  CodePanelView* codePanel_ = nullptr;

  WorkbenchPanel* sidebar_ = nullptr;
  QWidget* ribbon_ = nullptr;
  QLabel* documentTitle_ = nullptr;
  DocOpQueue* queue_ = nullptr;
  QtWorkbenchDialogs* dialogs_ = nullptr;
  DocumentController* document_ = nullptr;
  PropertiesController* properties_ = nullptr;
  NodeClipboard* clipboard_ = nullptr;
  ArrangeCommands* arrange_ = nullptr;
  SidebarController* sidebarController_ = nullptr;
  WorkbenchCommands* commands_ = nullptr;
  ExportController* export_ = nullptr;
  RibbonBar* ribbonBar_ = nullptr;
  class QScrollArea* ribbonScroll_ = nullptr;
  QAbstractButton* ribbonLeft_ = nullptr;
  QAbstractButton* ribbonRight_ = nullptr;
  void refreshRibbonArrows();
  SidebarView* sidebarView_ = nullptr;
  PropertiesPanel* propertiesPanel_ = nullptr;
  WorkbenchMenus* menus_ = nullptr;
  QList<QAction*> openers_;
  bool closeConfirmed_ = false;
  QWidget* canvasBox_ = nullptr;
  FlowchartCanvas* canvas_ = nullptr;
  WorkbenchPanel* simulation_ = nullptr;
  WorkbenchPanel* bottom_ = nullptr;
  QList<TabBtn*> bottomTabs_;
  QLabel* sidebarTitle_ = nullptr;
  QLabel* simulationTitle_ = nullptr;
  QAbstractButton* simulationCollapse_ = nullptr;
  // The side columns' width animations and the collapsed states last shown.
  void slideWidth(QWidget* panel, int width, bool animate, QPointer<QVariantAnimation>& slide);
  QPointer<QVariantAnimation> sidebarSlide_, simulationSlide_, challengeSlide_;
  bool shownSidebarCollapsed_ = false, shownSimulationCollapsed_ = false;
  StatusLine* status_ = nullptr;
  PanelDivider* dividerA_ = nullptr;
  PanelDivider* dividerB_ = nullptr;
  PanelDivider* dividerC_ = nullptr;

  CanvasMinimap* minimap_ = nullptr;
  ZoomBar* zoomBar_ = nullptr;
  DropHoverOverlay* dropOverlay_ = nullptr;
  CanvasChip* selectedBadge_ = nullptr;
  CanvasChip* coachChip_ = nullptr;
  CanvasChip* gamificationChip_ = nullptr;
  CanvasChip* counter_ = nullptr;
  WorkbenchCoach* coach_ = nullptr;
  ChallengeSessionController* challenge_ = nullptr;
  WorkbenchPanel* challengeColumn_ = nullptr;
  QLabel* challengeTitle_ = nullptr;
  QAbstractButton* challengeCollapse_ = nullptr;
  ChallengePanel* challengePanel_ = nullptr;
  bool syncingView_ = false;
  int centerRetries_ = 0;
};
