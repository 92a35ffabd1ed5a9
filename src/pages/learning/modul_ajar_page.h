#pragma once
// ModulAjarPage: the teacher's lesson plan (RPP) — its general information,
// learning outcome and meetings, each with goals, prerequisites, resources,
// activity stages and worksheet — and its PDF download.
//
// From 900 px wide: a dark sidebar of meetings beside a pane that shows the
// selected meeting (always open), fading in on every selection. Narrower:
// one scrolling column whose meeting cards open and close on their own.
// The selection survives a switch between the two.
//
// Keys: Up/Down (and Ctrl+PgUp/PgDn) select the previous or next meeting in
// the wide layout and move between meeting cards in the narrow one; Enter
// opens or closes the focused card; Esc closes the page.

#include <QList>
#include <QWidget>

#include "models/lesson_plan.h"

class AppScope;
class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;
class QScrollArea;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;
class QVariantAnimation;
class PertemuanCard;
class SidebarPertemuanTile;

class ModulAjarPage : public QWidget {
  Q_OBJECT
 public:
  explicit ModulAjarPage(AppScope& scope, QWidget* parent = nullptr);

  static constexpr int kWideFrom = 900;
  bool isWide() const { return wide_; }
  int selectedIndex() const { return selected_; }
  const ModulAjar& plan() const { return plan_; }

  // Shows the meeting at `index` in the wide layout and fades the pane in again.
  void selectMeeting(int index);

  // The wide layout's parts.
  QList<SidebarPertemuanTile*> tiles() const { return tiles_; }
  PertemuanCard* selectedCard() const { return wideCard_; }
  QString topBarTitle() const;
  QString topBarSubtitle() const;
  QString sidebarClassLine() const;
  QVariantAnimation* fadeAnimation() const;
  int fadeRuns() const { return fadeRuns_; }
  // The narrow layout's cards (made on first use of that layout).
  QList<PertemuanCard*> narrowCards() const { return narrowCards_; }

  // Both download controls: the narrow header's icon and the sidebar's action.
  QList<QToolButton*> downloadButtons() const;
  bool isDownloading() const { return downloading_; }
  // Builds the PDF on a worker, asks where to save it ("Simpan RPP"), writes it.
  void downloadPdf();

 Q_SIGNALS:
  // The download ended: the path written, "" after a cancel or a failure.
  void downloadFinished(const QString& path);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void chooseLayout();
  // The next (1) or previous (-1) meeting, or meeting card in the narrow layout.
  void step(int by);
  QWidget* buildWide();
  QWidget* buildNarrow();
  void updateSelection();
  void updateDownloadControls();
  void finishDownload(const QString& message, const QString& path);
  void closePage();

  AppScope& scope_;
  const ModulAjar& plan_;
  int selected_ = 0;
  bool wide_ = true;
  bool downloading_ = false;
  int fadeRuns_ = 0;
  QStackedLayout* layouts_ = nullptr;
  QWidget* wideRoot_ = nullptr;
  QWidget* narrowRoot_ = nullptr;
  QList<SidebarPertemuanTile*> tiles_;
  QScrollArea* sidebarList_ = nullptr;
  QLabel* topTitle_ = nullptr;
  QLabel* topSubtitle_ = nullptr;
  QLabel* sidebarLine_ = nullptr;
  QScrollArea* wideScroll_ = nullptr;
  QGraphicsOpacityEffect* fadeEffect_ = nullptr;
  QPropertyAnimation* fade_ = nullptr;
  PertemuanCard* wideCard_ = nullptr;
  QScrollArea* narrowScroll_ = nullptr;
  QList<PertemuanCard*> narrowCards_;
  QToolButton* sidebarDownload_ = nullptr;
  QToolButton* headerDownload_ = nullptr;
};

// One meeting in the sidebar: its number badge, "Pertemuan N" and its title.
class SidebarPertemuanTile : public QWidget {
  Q_OBJECT
 public:
  SidebarPertemuanTile(const Pertemuan& pertemuan, int index, bool reduceMotion, QWidget* parent = nullptr);
  void setSelected(bool selected);
  bool isSelected() const { return selected_; }
  int index() const { return index_; }
  // How far the look has gone towards selected (0 to 1): it moves over 200 ms.
  double selectedAmount() const { return amount_; }
  QVariantAnimation* lookAnimation() const { return look_; }
  // The title as shown: at most two lines, the rest cut with an ellipsis.
  QString shownTitle() const { return title_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

 Q_SIGNALS:
  void tapped(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int textBlockHeight() const;

  int index_;
  bool selected_ = false;
  double amount_ = 0;
  QString number_, label_, title_;
  QVariantAnimation* look_;
};

// One meeting: the header (badge, "Pertemuan N", title, the Game and Tes
// tags, a chevron when it can close) and the body of sections, stages and
// worksheet, revealed and hidden in 350 ms.
class PertemuanCard : public QWidget {
  Q_OBJECT
 public:
  PertemuanCard(const Pertemuan& pertemuan, int index, bool initiallyExpanded, bool collapsible, bool reduceMotion,
                QWidget* parent = nullptr);

  // Shows another meeting in place, keeping the open state.
  void setPertemuan(const Pertemuan& pertemuan, int index);
  const Pertemuan& pertemuan() const { return *pertemuan_; }
  bool isExpanded() const { return expanded_; }
  bool isCollapsible() const { return collapsible_; }
  // Opens or closes the body; nothing when the card cannot close.
  void toggle();
  QWidget* header() const { return header_; }
  QWidget* body() const { return body_; }
  // The texts of the header's tags, in order ("Game", "Tes").
  QStringList tagTexts() const;
  // The titles of the stage cards, in order.
  QStringList stageTitles() const;
  QWidget* chevron() const { return chevron_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildHeader();
  void fillHeader();
  void buildBody();
  void setBodyShown(bool shown, bool animate);

  const Pertemuan* pertemuan_;
  int index_;
  bool expanded_;
  bool collapsible_;
  bool reduceMotion_;
  QWidget* header_ = nullptr;
  QLabel* badge_ = nullptr;
  QLabel* label_ = nullptr;
  QLabel* title_ = nullptr;
  QWidget* tags_ = nullptr;
  QWidget* chevron_ = nullptr;
  QVariantAnimation* chevronTurn_ = nullptr;
  QWidget* body_ = nullptr;
  QVBoxLayout* bodyLayout_ = nullptr;
  QPropertyAnimation* expand_ = nullptr;
  QGraphicsOpacityEffect* bodyFade_ = nullptr;
};
