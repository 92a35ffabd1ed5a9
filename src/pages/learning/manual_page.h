#pragma once
// ManualPage: the built-in user manual, one chapter at a time, rendered from
// its Markdown. From 900 px wide: a dark chapter list beside a top bar (back,
// chapter title, previous, "i/14", next) over the chapter. Narrower: a purple
// header (back, contents button, "Panduan Quorvane", chapter title) over the
// chapter and a bottom bar ("Sebelumnya", "i/14", "Selanjutnya"); the
// contents button opens a sheet of all chapters from the bottom, 60 % of the
// height, which its handle drags between 30 % and 85 %.
// Every opening starts at the first chapter; a resize keeps the chapter.
// Keys: Ctrl+PgUp/PgDn previous and next chapter, Up/Down scroll, Esc closes
// the sheet, else the page.

#include <QList>
#include <QWidget>

class AppScope;
class MarkdownView;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class ManualContentsSheet;
class SidebarChapterTile;

class ManualPage : public QWidget {
  Q_OBJECT
 public:
  explicit ManualPage(AppScope& scope, QWidget* parent = nullptr);

  static constexpr int kWideFrom = 900;
  bool isWide() const { return wide_; }
  int selectedChapter() const { return selected_; }
  int chapterCount() const;
  void selectChapter(int index);

  // What the two layouts show.
  QString positionText() const;               // "3/14"
  QString shownTitle() const;                 // the chapter title above the text
  QToolButton* previousButton() const { return prevIcon_; }
  QToolButton* nextButton() const { return nextIcon_; }
  QPushButton* previousTextButton() const { return prevText_; }
  QPushButton* nextTextButton() const { return nextText_; }
  QToolButton* contentsButton() const { return contentsButton_; }
  QList<SidebarChapterTile*> tiles() const { return tiles_; }
  MarkdownView* view() const { return view_; }

  // The contents sheet (narrow layout); nullptr while closed.
  ManualContentsSheet* openContents();
  ManualContentsSheet* contentsSheet() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void chooseLayout();
  void showChapter();
  void closePage();

  AppScope& scope_;
  int selected_ = 0;
  bool wide_ = true;
  bool laidOut_ = false;
  QWidget* sidebar_ = nullptr;
  QList<SidebarChapterTile*> tiles_;
  QScrollArea* sidebarList_ = nullptr;
  QWidget* topBar_ = nullptr;
  QLabel* topTitle_ = nullptr;
  QLabel* topPosition_ = nullptr;
  QToolButton* prevIcon_ = nullptr;
  QToolButton* nextIcon_ = nullptr;
  QWidget* header_ = nullptr;
  QLabel* headerChapter_ = nullptr;
  QToolButton* contentsButton_ = nullptr;
  QWidget* bottomBar_ = nullptr;
  QPushButton* prevText_ = nullptr;
  QPushButton* nextText_ = nullptr;
  QLabel* bottomPosition_ = nullptr;
  QScrollArea* contentScroll_ = nullptr;
  QLabel* cardTitle_ = nullptr;
  MarkdownView* view_ = nullptr;
};

// One row of the wide layout's chapter list.
class SidebarChapterTile : public QWidget {
  Q_OBJECT
 public:
  SidebarChapterTile(const QString& title, int index, QWidget* parent = nullptr);
  void setSelected(bool selected);
  bool isSelected() const { return selected_; }
  int index() const { return index_; }

 Q_SIGNALS:
  void tapped(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int index_;
  bool selected_ = false;
  QLabel* badge_;
  QLabel* title_;
};

// The contents sheet: a grab handle, "Daftar Isi" and a row per chapter.
class ManualContentsSheet : public QWidget {
  Q_OBJECT
 public:
  ManualContentsSheet(const QStringList& titles, int current, QWidget* host);
  // Share of the host's height, kept between 0.30 and 0.85.
  double heightShare() const { return share_; }
  void setHeightShare(double share);
  QList<QWidget*> rows() const { return rows_; }
  // Closes the sheet, then reports the chapter.
  void pick(int index);

 Q_SIGNALS:
  void picked(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void place();

  QWidget* host_;
  QWidget* scrim_;
  QWidget* handle_;
  QList<QWidget*> rows_;
  double share_ = 0.6;
  double dragStartShare_ = 0;
  int dragStartY_ = 0;
};
