// The command palette: matching, selection that wraps and stays, headings
// and scrolling, the panel's height, and the dialog's keys, hover and click.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "widgets/command_palette.h"

namespace {

CommandPaletteEntry entry(const QString& category, const QString& title, const QString& subtitle = {},
                          std::function<void()> action = {}) {
  return {category, title, subtitle, QIcon(), QColor(Qt::green), std::move(action)};
}

QList<CommandPaletteEntry> manyEntries(int count) {
  QList<CommandPaletteEntry> out;
  for (int i = 0; i < count; ++i) out << entry("File", QStringLiteral("berkas_%1.dart").arg(i));
  return out;
}

QList<CommandPaletteEntry> projectEntries() {
  return {entry("Perintah", "Simpan File (Ctrl+S)"), entry("Perintah", "Jalankan Project"),
          entry("File", "main.dart", "entry"),       entry("File", "util.dart", "Buka file"),
          entry("File", "data.dart", "Buka file"),   entry("Simbol", "hitungRata", "util.dart : baris 3"),
          entry("Simbol", "Siswa", "data.dart : baris 1")};
}

}  // namespace

TEST(CommandPalette, Matching) {
  const struct {
    QString query;
    QList<int> expected;
  } cases[] = {
      {"", {0, 1, 2, 3, 4, 5, 6}},
      {"BUKA", {3, 4}},         // the subtitle "Buka file", not the entry file's "entry"
      {" ", {0, 1, 3, 4, 5, 6}},  // only rows with a space somewhere
      {"dart", {2, 3, 4, 5, 6}},  // titles, then subtitles
      {"siswa", {6}},
      {"zzz", {}},
  };
  for (const auto& c : cases) {
    CommandPaletteModel m(projectEntries());
    m.setQuery(c.query);
    EXPECT_EQ(m.visible(), c.expected) << c.query.toStdString();
    for (int i = 0; i < projectEntries().size(); ++i)
      EXPECT_EQ(projectEntries()[i].matches(c.query), c.expected.contains(i)) << c.query.toStdString() << i;
  }
}

TEST(CommandPalette, SelectionWrapsAndStays) {
  CommandPaletteModel m(projectEntries());
  EXPECT_EQ(m.selected(), 0);
  m.moveUp();
  EXPECT_EQ(m.selected(), 6);  // the first row wraps to the last
  m.moveDown();
  EXPECT_EQ(m.selected(), 0);
  m.moveDown();
  m.moveDown();
  m.setQuery("dart");  // five rows: the third stays selected
  EXPECT_EQ(m.selected(), 2);
  EXPECT_EQ(m.chosenEntry(), std::optional<int>(4));
  m.setQuery("siswa");  // one row: the selection moves to the last
  EXPECT_EQ(m.selected(), 0);
  m.setQuery("zzz");
  m.moveDown();
  m.moveUp();
  EXPECT_EQ(m.selected(), 0);
  EXPECT_EQ(m.chosenEntry(), std::nullopt);
}

TEST(CommandPalette, HeadingsRowsAndScrolling) {
  CommandPaletteModel m(projectEntries());
  QList<bool> groups;
  for (int row = 0; row < m.visible().size(); ++row) groups << m.startsGroup(row);
  EXPECT_EQ(groups, (QList<bool>{true, false, true, false, false, true, false}));
  const int H = CommandPaletteModel::kHeadingHeight, R = CommandPaletteModel::kRowHeight,
            T = CommandPaletteModel::kTopSpace;
  EXPECT_EQ(m.rowTop(0), T + H);
  EXPECT_EQ(m.rowTop(2), T + 2 * H + 2 * R);
  EXPECT_EQ(m.contentHeight(), T + 3 * H + 7 * R + T);
  EXPECT_EQ(m.rowAt(m.rowTop(3) + 5), 3);
  EXPECT_EQ(m.rowAt(m.rowTop(2) - 5), -1);  // on a heading

  // Scrolling shows the selected row whole, and nothing moves when it is.
  EXPECT_EQ(m.scrollFor(0, 200), 0);
  m.setSelected(6);
  EXPECT_EQ(m.scrollFor(0, 200), m.rowTop(6) + R - 200);
  m.setSelected(5);  // starts a group: its heading comes along
  EXPECT_EQ(m.scrollFor(m.rowTop(6), 200), m.rowTop(5) - H);
  m.setSelected(0);
  EXPECT_EQ(m.scrollFor(300, 200), 0);
}

TEST(CommandPalette, PanelHeightFollowsTheRows) {
  const int H = CommandPaletteModel::kHeadingHeight, R = CommandPaletteModel::kRowHeight,
            T = CommandPaletteModel::kTopSpace, E = CommandPaletteModel::kEmptyHeight;
  const int chrome = 50;
  const struct {
    QList<CommandPaletteEntry> entries;
    QString query;
    int limit;
    int height;
  } cases[] = {
      {projectEntries(), "", 460, chrome + T + 3 * H + 7 * R + T},  // three groups, all rows fit
      {projectEntries(), "buka", 460, chrome + T + H + 2 * R + T},  // one group of two
      {projectEntries(), "siswa", 460, chrome + T + H + R + T},     // a single row
      {projectEntries(), "zzz", 460, chrome + E},                   // the "no result" line
      {projectEntries(), "", 300, 300},                             // a short window's limit
      {manyEntries(2000), "", 460, 460},                            // a long list scrolls
  };
  for (const auto& c : cases) {
    CommandPaletteModel m(c.entries);
    m.setQuery(c.query);
    EXPECT_EQ(m.panelHeight(chrome, c.limit), c.height) << c.query.toStdString() << " limit " << c.limit;
  }
}

TEST(CommandPaletteDialog, ListTakesTheHeightItsRowsNeed) {
  QWidget window;
  window.resize(1000, 700);
  CommandPaletteDialog dialog(projectEntries() + manyEntries(20), &window);
  dialog.setAttribute(Qt::WA_DontShowOnScreen);
  dialog.show();
  dialog.setGeometry(0, 0, 1000, 700);
  QApplication::processEvents();
  QAbstractScrollArea* list = dialog.list();
  QWidget* panel = dialog.panel();
  const CommandPaletteModel& m = dialog.model();
  // What the panel holds around the list, as laid out.
  const int bodyTop = list->geometry().top();
  const int chrome = bodyTop + (panel->height() - list->geometry().bottom() - 1);
  // The scroll bar shows or hides once the event loop has run.
  auto type = [&](const QString& text) {
    dialog.searchField()->setText(text);
    QApplication::processEvents();
  };

  // Lists that fit: every row shows whole, nothing scrolls, even with the
  // last row selected, and the panel ends right below the rows.
  for (const QString query : {"buka", "siswa", "util", "data"}) {
    SCOPED_TRACE(query.toStdString());
    type(query);
    ASSERT_FALSE(m.visible().isEmpty());
    EXPECT_EQ(list->viewport()->height(), m.contentHeight());
    EXPECT_FALSE(list->verticalScrollBar()->isVisible());
    EXPECT_EQ(panel->height(), chrome + m.contentHeight());
    QTest::keyClick(dialog.searchField(), Qt::Key_Up);  // to the last row
    EXPECT_EQ(dialog.listScroll(), 0);
  }

  // A list longer than the panel's limit: the panel stops at 460 and scrolls.
  type("");
  EXPECT_EQ(panel->height(), 460);
  EXPECT_TRUE(list->verticalScrollBar()->isVisible());
  EXPECT_EQ(list->viewport()->height(), 460 - chrome);
  QTest::keyClick(dialog.searchField(), Qt::Key_Up);  // wraps to the last row
  EXPECT_EQ(dialog.listScroll() + dialog.listViewport(), m.rowTop(m.selected()) + CommandPaletteModel::kRowHeight);

  // Nothing found: the line has its whole room and the panel ends below it.
  type("zzz");
  QLabel* empty = dialog.emptyLabel();
  EXPECT_TRUE(empty->isVisibleTo(&dialog));
  EXPECT_EQ(empty->height(), CommandPaletteModel::kEmptyHeight);
  EXPECT_EQ(panel->height(), chrome + CommandPaletteModel::kEmptyHeight);
  EXPECT_EQ(empty->geometry().top(), bodyTop);

  // A short window limits the panel; the rows scroll within what is left.
  type("");
  dialog.setGeometry(0, 0, 1000, 300);
  QApplication::processEvents();
  EXPECT_EQ(panel->geometry().bottom() + 1, 300 - 24);
  EXPECT_TRUE(list->verticalScrollBar()->isVisible());
}

TEST(CommandPaletteDialog, KeysFilterAndChoose) {
  QWidget window;
  window.resize(1000, 700);
  CommandPaletteDialog dialog(projectEntries(), &window);
  dialog.setAttribute(Qt::WA_DontShowOnScreen);
  dialog.show();
  QLineEdit* field = dialog.searchField();
  QTest::keyClicks(field, "dart");
  EXPECT_EQ(dialog.model().visible().size(), 5);
  QTest::keyClick(field, Qt::Key_Down);
  QTest::keyClick(field, Qt::Key_Up);
  QTest::keyClick(field, Qt::Key_Up);  // wraps to the last
  EXPECT_EQ(dialog.model().selected(), 4);
  QTest::keyClick(field, Qt::Key_Down, Qt::NoModifier);
  EXPECT_EQ(dialog.model().selected(), 0);
  QTest::keyClicks(field, "zz");
  EXPECT_TRUE(dialog.emptyLabel()->isVisibleTo(&dialog));
  EXPECT_EQ(dialog.emptyLabel()->text(), QStringLiteral("Tidak ada hasil"));
  QTest::keyClick(field, Qt::Key_Return);  // nothing to run: stays open
  EXPECT_TRUE(dialog.isVisible());
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.chosen(), std::optional<int>(2));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(CommandPaletteDialog, ActionRunsAfterTheDialogClosed) {
  QWidget window;
  window.resize(1000, 700);
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.show();
  bool ran = false, closedFirst = false;
  QList<CommandPaletteEntry> entries = projectEntries();
  entries[1].action = [&] {
    ran = true;
    closedFirst = QApplication::activeModalWidget() == nullptr;
  };
  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<CommandPaletteDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    QTest::keyClick(d->searchField(), Qt::Key_Down);
    QTest::keyClick(d->searchField(), Qt::Key_Return);
  });
  showCommandPalette(&window, entries);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(closedFirst);

  // Escape closes without running anything.
  ran = false;
  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<CommandPaletteDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    QTest::keyClick(d->searchField(), Qt::Key_Down);
    QTest::keyClick(d->searchField(), Qt::Key_Escape);
  });
  showCommandPalette(&window, entries);
  EXPECT_FALSE(ran);
}
