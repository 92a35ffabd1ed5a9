// PyRunner through the worker process: statuses, projects, and runaway
// programs that must end with their lines while the caller stays alive.

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "services/runners/python/py_runner.h"

namespace {

QString err(const QString& message) { return QStringLiteral("[Quorvane Python Runner v1] Error: ") + message; }

TEST(PyRunnerWorker, SourceAndProjectRuns) {
  RunnerResult r = runProgramBlocking(PyRunner::sourceRequest("a = int(input())\nprint(a * 6)", "7"));
  EXPECT_EQ(r.status, RunStatus::finished);
  EXPECT_EQ(r.text, "42\n");

  r = runProgramBlocking(PyRunner::sourceRequest("print('sebelum')\nx = input('Angka: ')", ""));
  EXPECT_EQ(r.status, RunStatus::needsInput);
  EXPECT_EQ(r.text, "sebelum\nAngka: \n__QRV_STDIN_EOF__:");

  r = runProgramBlocking(PyRunner::sourceRequest("print('langkah 1')\nprint(1 / 0)", ""));
  EXPECT_EQ(r.status, RunStatus::error);
  EXPECT_EQ(r.text, "langkah 1\n" + err("Pembagian dengan nol (division by zero) (baris 2)."));

  const PyProjectFiles files = {{"main.py", "from geometri import luas\nprint(luas(3, 4))"},
                                {"geometri.py", "def luas(p, l):\n    return p * l"}};
  r = runProgramBlocking(PyRunner::projectRequest(files, "main.py", ""));
  EXPECT_EQ(r.text, "12\n");
  r = runProgramBlocking(PyRunner::projectRequest(files, "utama.py", ""));
  EXPECT_EQ(r.status, RunStatus::error);
  EXPECT_EQ(r.text, err("file utama \"utama.py\" tidak ditemukan di file proyek."));

  // Non-ASCII text survives the trip through the worker.
  r = runProgramBlocking(PyRunner::sourceRequest("s = input()\nprint(s.upper(), len(s), s[1])", "héllo 🎉"));
  EXPECT_EQ(r.text, QStringLiteral("HÉLLO 🎉 7 é\n"));
}

TEST(PyRunnerWorker, RunawayProgramsEndWithinTheLimits) {
  QElapsedTimer clock;
  clock.start();
  RunnerResult r =
      runProgramBlocking(PyRunner::sourceRequest("print('mulai')\ni = 0\nwhile True:\n    i = i + 1", ""));
  // Stopped by its own time budget, inside the worker's limit, the output
  // kept: the caller's kill at the limit would give timedOut and no output.
  EXPECT_EQ(r.text, "mulai\n" + err("program tidak selesai dalam 8 detik (kemungkinan loop tak berujung)."));
  EXPECT_EQ(r.status, RunStatus::error);
  // The limit counts from the worker's start; starting it, slow on a loaded
  // machine, is measured here too and is allowed for.
  constexpr int kWorkerStartAllowanceMs = 2000;
  EXPECT_LT(clock.elapsed(), kRunnerTimeLimitMs + kWorkerStartAllowanceMs);

  r = runProgramBlocking(PyRunner::sourceRequest("def f(n):\n    return f(n) + 1\nf(1)", ""));
  EXPECT_EQ(r.text, err("Rekursi terlalu dalam (kemungkinan tidak ada base case) (baris 2)."));

  // A huge list is refused before it is made.
  r = runProgramBlocking(PyRunner::sourceRequest("print('awal')\nx = [0] * 10 ** 9", ""));
  EXPECT_EQ(r.text, "awal\n" + err("Memori habis: list, dict atau set terlalu besar (lebih dari 20000000 elemen) (baris 2)."));

  // Heavy passes stop the same way: the budget is looked at between them.
  r = runProgramBlocking(
      PyRunner::sourceRequest("print('mulai')\nwhile True:\n    s = sorted(list(range(20000)))", ""));
  EXPECT_EQ(r.text, "mulai\n" + err("program tidak selesai dalam 8 detik (kemungkinan loop tak berujung)."));

  r = runProgramBlocking(PyRunner::sourceRequest("while True:\n    print('banjir banjir banjir')", ""));
  EXPECT_TRUE(r.truncated);
  EXPECT_TRUE(r.text.endsWith(runnerOutputLimitLine())) << r.text.right(200).toStdString();
}

}  // namespace
