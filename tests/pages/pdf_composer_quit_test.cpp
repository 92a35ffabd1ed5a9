// Quitting while a PDF is composed: the composition ends (or is abandoned)
// before the application object goes, whose fonts the text layout needs.
// The application's end is what is tested, so the test runs itself again in
// a child process that quits with a big composition waiting on the worker.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSemaphore>
#include <QThreadPool>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "data/module_content.h"
#include "pages/learning/pdf_composer.h"
#include "services/learning/learning_documents.h"

namespace {

constexpr char kChildVariable[] = "QV_PDF_QUIT_CHILD";

// What the worker saw when it came to the task queued after the composition:
// 0 not reached yet, 1 the application still there, 2 already gone.
std::atomic<int> probe{0};
QSemaphore gate;

// In the child: a composition held on the worker until the application
// starts to go, then released into the teardown; the process's exit code
// says whether the worker was through before the application was gone.
void quitWhileComposing() {
  QList<PdfBlock> blocks;
  for (const Module& m : content::builtInModules().modules)
    for (int i = 0; i < 8; ++i) blocks += learning_docs::modulePdfBlocks(m);
  PdfComposer::pool().start([] { gate.acquire(); });
  // Post routines run last-added first: this one before any the composer added.
  qAddPostRoutine([] { gate.release(); });
  PdfComposer::composeAsync(blocks, QCoreApplication::instance(), [](const QByteArray&) {});
  PdfComposer::pool().start([] { probe = QCoreApplication::instance() ? 1 : 2; });
  std::atexit([] {
    std::printf("probe %d\n", probe.load());
    std::fflush(stdout);
    std::_Exit(probe == 1 ? 0 : 3);
  });
}

}  // namespace

TEST(PdfComposerQuit, TheWorkerIsThroughBeforeTheApplicationGoes) {
  if (qEnvironmentVariableIsSet(kChildVariable)) {
    quitWhileComposing();
    return;
  }
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=PdfComposerQuit.TheWorkerIsThroughBeforeTheApplicationGoes")});
  ASSERT_TRUE(child.waitForFinished(60000));
  const QString out = QString::fromUtf8(child.readAllStandardOutput());
  const QString err = QString::fromUtf8(child.readAllStandardError());
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << err.toStdString();
  EXPECT_EQ(child.exitCode(), 0) << out.toStdString() << err.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("probe 1"))) << out.toStdString();
}
