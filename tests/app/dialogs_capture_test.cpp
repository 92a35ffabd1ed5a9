// File dialogs through a fake backend, and PNG capture of a widget.
#include <gtest/gtest.h>

#include <QLabel>
#include <QImage>
#include <memory>

#include "controllers/native_file_dialog.h"
#include "widgets/export_service.h"

namespace {

// Records what a dialog was asked for and keeps its callback in `pending` without answering, so a
// test decides when the dialog ends and with what result.
struct FakeDialogs : FileDialogBackend {
  QString savedName, prompt, filter;
  std::optional<QString> answer;
  Done pending;
  void save(const QString& name, const QString& p, Done done) override {
    savedName = name, prompt = p, pending = std::move(done);
  }
  void open(const QString& p, const QString& f, Done done) override {
    prompt = p, filter = f, pending = std::move(done);
  }
};

class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override { NativeFileDialog::setBackend(&fake); }
  // The backend is a member of the fixture, so it is unregistered here, before `fake` is
  // destroyed.
  void TearDown() override { NativeFileDialog::setBackend(nullptr); }
  FakeDialogs fake;
};

TEST_F(Dialogs, SaveAndOpenPassNamesAsValues) {
  // Starts as neither a path nor nullopt, so each check below proves that the callback really ran.
  std::optional<QString> got = QString("unset");
  QObject context;
  NativeFileDialog::saveFile("flowchart.quorvane", "Save \"Flowchart\"", &context,
                             [&](std::optional<QString> p) { got = p; });
  EXPECT_EQ(fake.savedName, "flowchart.quorvane");
  EXPECT_EQ(fake.prompt, "Save \"Flowchart\"");
  fake.pending(QString("/home/ana/a.quorvane"));
  EXPECT_EQ(got, QString("/home/ana/a.quorvane"));

  NativeFileDialog::openFile({"quorvane"}, &context, [&](std::optional<QString> p) { got = p; });
  EXPECT_EQ(fake.prompt, "Open Flowchart");
  EXPECT_EQ(fake.filter, "Files (*.quorvane)");
  fake.pending(std::nullopt);  // cancelled
  EXPECT_EQ(got, std::nullopt);
}

TEST_F(Dialogs, OddNamesAndExtensionsAreTamed) {
  EXPECT_EQ(NativeFileDialog::plainFileName("../../etc/name.png"), "name.png");
  // A trailing backslash stays part of the name and is not taken for a separator.
  EXPECT_EQ(NativeFileDialog::plainFileName("rpp\\"), "rpp\\");
  EXPECT_EQ(NativeFileDialog::nameFilterFor({}), "");
  EXPECT_EQ(NativeFileDialog::nameFilterFor({"pdf", "txt"}), "Files (*.pdf *.txt)");
  // Only "py" survives: the entry with a quote and spaces and the bare wildcard are left out, not
  // repaired.
  EXPECT_EQ(NativeFileDialog::nameFilterFor({"x\" ;rm -rf", "*", "py"}), "Files (*.py)");
}

TEST_F(Dialogs, AnswerAfterTheCallerIsGoneIsDropped) {
  bool called = false;
  auto context = std::make_unique<QObject>();
  NativeFileDialog::openFile({}, context.get(), [&](std::optional<QString>) { called = true; });
  // The context dies while the dialog is still open; the answer that follows must not reach the
  // callback.
  context.reset();
  fake.pending(QString("/tmp/x.quorvane"));
  EXPECT_FALSE(called);
}

TEST(Capture, RatioTable) {
  auto near = [](const QList<double>& got, const QList<double>& want) {
    // ASSERT_EQ leaves only this lambda, which is enough to keep the loop from indexing past a
    // shorter list.
    ASSERT_EQ(got.size(), want.size());
    for (int i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << i;
  };
  // 1.024 is 4096 / 4000, and 0.9216 is nine tenths of it.
  near(ExportService::buildRatios(4000, 100), {1.024, 0.9216, 0.8, 0.6, 0.5, 0.4, 0.3, 0.25});
  // With a small size 2 comes first, then 4096 / 1000 = 4.096 and nine tenths of that, 3.6864.
  near(ExportService::buildRatios(1000, 10), {2, 4.096, 3.6864, 0.8, 0.6, 0.5, 0.4, 0.3, 0.25});
  near(ExportService::buildRatios(0, 0), {2, 1.8, 0.8, 0.6, 0.5, 0.4, 0.3, 0.25});
  // 4096 / 20000 is 0.2048, below 0.25, and the list starts at 0.25 instead.
  near(ExportService::buildRatios(20000, 5), {0.25, 0.8, 0.6, 0.5, 0.4, 0.3, 0.25});
}

TEST(Capture, WidgetBecomesPngAtTheFirstRatio) {
  QLabel label("Mulai");
  label.resize(120, 40);
  label.setStyleSheet("background: #00C2A8;");
  const auto bytes = ExportService::capturePngBytes(&label);
  ASSERT_TRUE(bytes);
  EXPECT_TRUE(bytes->startsWith("\x89PNG"));
  // The same pixels as the widget, so this capture ran at ratio 1. The label was never shown;
  // capturing does not need a visible window.
  EXPECT_EQ(QImage::fromData(*bytes).size(), QSize(120, 40));

  const auto boundary = ExportService::captureRepaintBoundary(&label);
  ASSERT_TRUE(boundary);
  EXPECT_EQ(QImage::fromData(*boundary).size(), QSize(240, 80));  // ratio 2 first

  EXPECT_EQ(ExportService::capturePngBytes(nullptr), std::nullopt);
  EXPECT_EQ(ExportService::captureRepaintBoundary(nullptr), std::nullopt);
}

}  // namespace
