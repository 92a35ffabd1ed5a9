#pragma once
// The command palette: a keyboard-first search dialog over a list of entries
// (commands, files, symbols — whatever the screen hands it). Typing filters
// the rows by title or subtitle, the arrow keys move the highlight (wrapping
// at both ends), Enter or a click runs the highlighted entry after the dialog
// has closed, Escape or a click beside the panel closes it.
//
// CommandPaletteModel holds the filtering, selection and scrolling rules
// without any widget; CommandPaletteDialog draws it.

#include <QColor>
#include <QDialog>
#include <QIcon>
#include <QList>
#include <QString>
#include <algorithm>
#include <functional>
#include <optional>

class QAbstractScrollArea;
class QLineEdit;
class QLabel;
class CommandPaletteList;

struct CommandPaletteEntry {
  QString category;  // group heading: "Perintah", "File", "Simbol", ...
  QString title;
  QString subtitle;  // may be empty
  QIcon icon;
  QColor color;
  std::function<void()> action;

  // An empty query matches everything; otherwise the lower-cased query (not
  // trimmed) is looked for in the lower-cased title, then the subtitle.
  bool matches(const QString& query) const;
};

class CommandPaletteModel {
 public:
  static constexpr int kRowHeight = 40;
  static constexpr int kHeadingHeight = 26;
  static constexpr int kTopSpace = 6;
  // The room of the "no result" line when nothing matches.
  static constexpr int kEmptyHeight = 64;

  explicit CommandPaletteModel(QList<CommandPaletteEntry> entries = {});

  const QList<CommandPaletteEntry>& entries() const { return entries_; }
  // Recomputes the visible rows. The selection stays where it was while it
  // is still a row, else it moves to the last row (0 when nothing is left).
  void setQuery(const QString& query);
  const QString& query() const { return query_; }

  // Indexes into entries() of the rows shown, in the entries' order.
  const QList<int>& visible() const { return visible_; }
  const CommandPaletteEntry& visibleEntry(int row) const { return entries_[visible_[row]]; }
  int selected() const { return selected_; }
  void setSelected(int row);
  void moveDown();  // wraps from the last row to the first
  void moveUp();    // wraps from the first row to the last
  // The entry Enter would run, or nothing when no row is shown.
  std::optional<int> chosenEntry() const;

  // Layout of the rows: a heading above a row that starts a new category.
  bool startsGroup(int row) const;
  int rowTop(int row) const { return tops_.value(row, kTopSpace); }
  int contentHeight() const { return height_; }
  // What the panel needs below its divider: every row and heading, or the
  // "no result" line's room when nothing matches.
  int bodyHeight() const { return visible_.isEmpty() ? kEmptyHeight : height_; }
  // The panel's height: the search row and divider (`chrome`) over the body,
  // never more than `limit`; a longer list scrolls inside it.
  int panelHeight(int chrome, int limit) const { return std::min(limit, chrome + bodyHeight()); }
  int rowAt(int y) const;  // the row at a content y, or -1
  // The scroll offset that shows the selected row whole: unchanged when it
  // is already visible, else the nearest offset that shows it.
  int scrollFor(int offset, int viewport) const;

 private:
  void layoutRows();

  QList<CommandPaletteEntry> entries_;
  QList<QString> titles_, subtitles_;  // lower-cased once
  QString query_;
  QList<int> visible_;
  QList<int> tops_;
  int height_ = 0;
  int selected_ = 0;
};

class CommandPaletteDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CommandPaletteDialog(QList<CommandPaletteEntry> entries, QWidget* parent = nullptr);

  CommandPaletteModel& model() { return model_; }
  QLineEdit* searchField() const { return search_; }
  QLabel* emptyLabel() const { return empty_; }
  QWidget* panel() const { return panel_; }
  QAbstractScrollArea* list() const;  // the result list
  int listScroll() const;  // the result list's scroll offset
  int listViewport() const;  // its visible height
  // The entry chosen when the dialog closed, if any.
  std::optional<int> chosen() const { return chosen_; }
  // Closes the dialog choosing the entry of a visible row (nothing for a row
  // that is not shown).
  void choose(int row);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void refresh();
  void placePanel();
  int chromeHeight() const;
  void applyColours();

  CommandPaletteModel model_;
  QWidget* panel_ = nullptr;
  QLineEdit* search_ = nullptr;
  QLabel* empty_ = nullptr;
  CommandPaletteList* list_ = nullptr;
  std::optional<int> chosen_;
};

// Shows the palette over `parent`'s window and waits until it closes; the
// chosen entry's action runs after the dialog has gone.
void showCommandPalette(QWidget* parent, const QList<CommandPaletteEntry>& entries);
