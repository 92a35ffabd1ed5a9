// `qrv shot`: every registered screen draws in the asked size, theme and
// language; the canvas shows the example asked for; a dialog dims the page
// once; bad requests write nothing.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QSet>

#include "support/qrv_process.h"
#include "support/test_env.h"

namespace {

using qvtest::qrv;
using qvtest::QrvRun;

// Screen name -> its states, default first, as `qrv shot --list` prints them.
QList<QPair<QString, QStringList>> listedScreens() {
  QList<QPair<QString, QStringList>> screens;
  for (const QString& line : qrv({"shot", "--list"}).out.split('\n', Qt::SkipEmptyParts)) {
    if (line.startsWith(QLatin1String("  --state ")))
      screens.last().second << line.mid(10);
    else
      screens.append({line.section('\t', 0, 0).section(' ', 0, 0), {}});
  }
  return screens;
}

int distinctColours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 4)
    for (int x = 0; x < image.width(); x += 4) colours.insert(image.pixel(x, y));
  return int(colours.size());
}

double meanLightness(const QImage& image) {
  double sum = 0;
  int n = 0;
  for (int y = 0; y < image.height(); y += 4)
    for (int x = 0; x < image.width(); x += 4, ++n) sum += QColor(image.pixel(x, y)).lightnessF();
  return sum / n;
}

class QrvShot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qvtest::qrvBuilt()) GTEST_SKIP() << "qrv is not built";
    dir_ = qvtest::makeTempDir();
  }
  // Runs a shot into a fresh file and loads it; a null image when it failed.
  QImage shot(QStringList args) {
    const QString path = dir_->filePath(QStringLiteral("shot%1.png").arg(++count_));
    args.prepend("shot");
    args << "--out" << path;
    const QrvRun run = qrv(args);
    EXPECT_EQ(run.exitCode, 0) << args.join(' ').toStdString() << "\n" << run.err.toStdString();
    EXPECT_EQ(run.out.trimmed(), QFileInfo(path).absoluteFilePath());
    return QImage(path);
  }
  std::unique_ptr<QTemporaryDir> dir_;
  int count_ = 0;
};

TEST_F(QrvShot, EveryScreenDrawsInTheAskedSizeAndTheme) {
  const auto screens = listedScreens();
  QStringList names;
  for (const auto& s : screens) names << s.first;
  for (const char* expected : {"splash", "onboarding", "home", "canvas"}) EXPECT_TRUE(names.contains(expected)) << expected;

  for (const auto& [name, states] : screens) {
    SCOPED_TRACE(name.toStdString());
    ASSERT_FALSE(states.isEmpty());
    // The workspace with its tutorial column open needs 954 pixels of width.
    const QSize size = name == QLatin1String("tutorial-panel") ? QSize(1280, 800) : QSize(800, 600);
    const QString sizeArg = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    const QImage light = shot({name, "--size", sizeArg});
    const QImage dark = shot({name, "--size", sizeArg, "--dark"});
    ASSERT_EQ(light.size(), size);
    ASSERT_EQ(dark.size(), size);
    // A drawn screen, not an empty window; the dark theme is darker (the
    // splash keeps its teal gradient in both, the intro animation, the phase
    // exam and the tutorial simulation their own dark look).
    EXPECT_GT(distinctColours(light), 4);
    static const QStringList ownLook = {"splash", "animation", "phase-exam", "simulation", "practice"};
    if (!ownLook.contains(name)) {
      EXPECT_LT(meanLightness(dark), meanLightness(light));
    }
  }
}

TEST_F(QrvShot, StatesAndLanguageChangeThePicture) {
  const QImage empty = shot({"canvas", "--state", "empty", "--size", "800x600"});
  const QImage id = shot({"canvas", "--state", "example:Fibonacci", "--size", "800x600"});
  const QImage en = shot({"canvas", "--state", "example:Fibonacci", "--size", "800x600", "--ui", "en"});
  // The chart is drawn (many more colours than the grid alone), with the
  // texts of the asked language.
  EXPECT_GT(distinctColours(id), distinctColours(empty) + 20);
  EXPECT_NE(id, en);

  const QImage first = shot({"onboarding", "--state", "slide-1", "--size", "800x600"});
  const QImage last = shot({"onboarding", "--state", "slide-3", "--size", "800x600"});
  EXPECT_NE(first, last);

  // A flowchart file on the canvas; without --file, the built-in one.
  const QImage file = shot({"canvas", "--state", "file", "--file", qvtest::dataPath("charts/loop.quorvane")});
  EXPECT_GT(distinctColours(file), distinctColours(empty) + 20);
  const QImage builtIn = shot({"canvas", "--state", "file", "--size", "800x600"});
  EXPECT_GT(distinctColours(builtIn), distinctColours(empty) + 20);
}

TEST_F(QrvShot, StatesListedFromDataDraw) {
  // States made from tables go stale when the data changes: one per node of
  // the workbench's properties chart, and an input state only for the
  // lessons whose simulation comes to a question.
  QStringList properties, inputs;
  for (const auto& [name, states] : listedScreens())
    for (const QString& state : states) {
      if (name == QLatin1String("workbench") && state.startsWith(QLatin1String("properties:")) && !state.contains(u'+'))
        properties << state;
      if (name == QLatin1String("simulation") && state.endsWith(QLatin1String(":input"))) inputs << state;
    }
  EXPECT_GE(properties.size(), 5);
  EXPECT_FALSE(inputs.isEmpty());
  EXPECT_FALSE(inputs.contains(QStringLiteral("dart/1/1:input")));  // prints, reads nothing
  for (const QString& state : properties) {
    SCOPED_TRACE(state.toStdString());
    EXPECT_FALSE(shot({"workbench", "--state", state}).isNull());
  }
  for (const QString& state : inputs) {
    SCOPED_TRACE(state.toStdString());
    EXPECT_FALSE(shot({"simulation", "--state", state}).isNull());
  }
}

TEST_F(QrvShot, DialogStatesDimThePageOnce) {
  // The command palette brings its own veil (black at 54 %); other dialogs
  // are drawn over the page dimmed by the shot itself. Either way the page
  // behind is darkened once, not twice.
  const QImage page = shot({"workspace", "--state", "three-tabs"});
  const struct {
    const char* state;
    double kept;  // the share of the page's colour left
  } cases[] = {{"palette-buka", 1 - 0.54}, {"palette-no-result", 1 - 0.54}, {"delete-file", 1 - 90 / 255.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    const QImage dimmed = shot({"workspace", "--state", c.state});
    ASSERT_EQ(dimmed.size(), page.size());
    // Points of the explorer and the console, beside any dialog.
    for (const QPoint p : {QPoint(200, 600), QPoint(1100, 700)}) {
      const QColor before = page.pixelColor(p), after = dimmed.pixelColor(p);
      EXPECT_NEAR(after.red(), before.red() * c.kept, 2) << p.x() << "," << p.y();
      EXPECT_NEAR(after.green(), before.green() * c.kept, 2) << p.x() << "," << p.y();
      EXPECT_NEAR(after.blue(), before.blue() * c.kept, 2) << p.x() << "," << p.y();
    }
  }
}

TEST_F(QrvShot, BadRequestsAreRefusedAndWriteNothing) {
  const QString out = dir_->filePath("never.png");
  const struct {
    QStringList args;
    int exitCode;
    const char* message;
  } cases[] = {
      {{"nowhere"}, 2, "no screen \"nowhere\"; one of: "},
      {{"canvas", "--state", "example:Nope"}, 2, "has no state \"example:Nope\"; one of: empty, file, example:"},
      {{"splash", "--file", "x.c"}, 2, "splash takes no --file"},
      {{"canvas", "--lang", "c"}, 2, "--lang goes with --file"},
      {{"home", "--size", "99x99"}, 2, "--size must be WxH"},
      {{"home", "--ui", "fr"}, 2, "--ui must be id or en"},
      {{"canvas", "--state", "file", "--file", "/nonexistent/chart.quorvane"}, 1, "cannot read /nonexistent/chart.quorvane"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const QrvRun run = qrv(QStringList{"shot"} + c.args + QStringList{"--out", out});
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
  }
}

}  // namespace
