// Qt's own file dialog as the workbench opens it for Save: in the user's
// documents folder, the chart's own type offered first, and Qt's texts in the
// interface language.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include "controllers/native_file_dialog.h"
#include "home_fixture.h"

namespace {

template <class T>
T* shown(const char* name = nullptr) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<T*>(w); d && d->isVisible() && (!name || d->objectName() == name)) return d;
  return nullptr;
}

// Ctrl+S, a name typed in the workbench's own question, then Qt's dialog.
QFileDialog* saveDialog(HomePage& h) {
  h.key(Qt::Key_S, Qt::ControlModifier);
  QDialog* ask = nullptr;
  if (!QTest::qWaitFor([&] { return (ask = shown<QDialog>("textDialog")) != nullptr; })) return nullptr;
  auto* field = ask->findChild<QWidget*>("textDialogField")->findChild<QLineEdit*>();
  if (!field) return nullptr;
  field->selectAll();
  QTest::keyClicks(field, "latihan");
  ask->findChild<QPushButton*>("textDialogOk")->click();
  QFileDialog* files = nullptr;
  if (!QTest::qWaitFor([&] { return (files = shown<QFileDialog>()) != nullptr; })) return nullptr;
  return files;
}

QStringList buttonTexts(QFileDialog* d) {
  QStringList out;
  for (QAbstractButton* b : d->findChild<QDialogButtonBox*>()->buttons()) out << b->text();
  out.sort();
  return out;
}

TEST(FileDialogs, SaveOpensInDocumentsWithTheChartTypeFirstInTheInterfaceLanguage) {
  const struct {
    const char* language;
    const char* allFiles;
    QStringList buttons;
  } cases[] = {
      {"id", "Semua Berkas (*)", {"&Simpan", "Batal"}},
      {"en", "All Files (*)", {"&Save", "Cancel"}},  // Qt's own words
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    HomePage h;
    if (QString::fromLatin1(c.language) == "en") h.scope->setSystemLocale({"en", "US"});
    QTest::qWait(10);
    h.fibonacci();
    QFileDialog* d = saveDialog(h);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->directory().absolutePath(), QDir(NativeFileDialog::startFolder()).absolutePath());
    ASSERT_GE(d->nameFilters().size(), 2);
    EXPECT_EQ(d->nameFilters().first(), "Files (*.quorvane)");
    EXPECT_EQ(d->selectedNameFilter(), "Files (*.quorvane)");
    EXPECT_EQ(d->nameFilters().last(), c.allFiles);
    EXPECT_EQ(buttonTexts(d), c.buttons);
    d->reject();
  }
}

}  // namespace
