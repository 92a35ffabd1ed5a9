// Texts built to make a scan go over the rest of the text again and again,
// or to nest without end: every analysis of them still ends quickly and
// without overflowing the stack (the editor runs it on the interface thread).

#include <gtest/gtest.h>

#include <time.h>

#include "services/intel/source_analysis.h"

namespace {

QString repeated(const char* piece, int times) { return QString::fromLatin1(piece).repeated(times); }

// The analysis runs on this thread alone, so its CPU time is the work done:
// a loaded machine stretches the wall clock, not this.
qint64 threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace

TEST(Adversarial, PathologicalTextsAreAnalysedQuickly) {
  const struct {
    const char* language;
    QString text;
  } cases[] = {
      {"c", repeated("struct x ", 8000)},
      {"c", repeated("typedef a ", 8000)},
      {"c", repeated("template < ", 8000)},
      {"c", QString("void g() { " + repeated("int f( ", 8000))},
      {"c", QString("int main() { int " + repeated("a, ", 15000))},
      {"c", repeated("{", 30000)},
      {"c", repeated("(", 30000)},
      {"c", repeated("struct a { ", 6000)},
      {"c", QString("void f(std::vector<" + repeated("std::vector<", 6000) + " x) {}")},
      {"c", repeated("x ? a * b : ", 6000)},
      {"python", repeated("lambda ", 10000)},
      {"python", repeated("lambda: ", 10000)},
      {"python", repeated("for ", 15000)},
      {"python", repeated("a, ", 15000)},
      {"python", repeated("x as ", 10000)},
      {"python", QString("def f():\n    global " + repeated("global ", 10000))},
      {"python", repeated("[", 30000)},
      {"python", repeated("f\"{", 10000)},
      {"python", repeated("def f(", 6000)},
      {"python", QString("[" + repeated("x for x in ", 6000) + "]")},
      {"python", [] {
         QString nested;
         for (int d = 0; d < 400; ++d) nested += QString(QString(d, QLatin1Char(' ')) + QStringLiteral("for i in r:\n"));
         return QString(nested + QString(400, QLatin1Char(' ')) + QStringLiteral("x = 1\n"));
       }()},
      {"python", repeated("if c:\n    x = 1\nelse:\n    x = 2\n", 3000)},
      {"pascal", repeated("a: record ", 10000)},
      {"pascal", QString("type t = record " + repeated("a: record ", 10000))},
      {"pascal", repeated("procedure p(var ", 6000)},
      {"pascal", repeated("(", 30000)},
      {"dart", repeated("a b, ", 15000)},
      {"dart", repeated("a, ", 20000)},
      {"dart", repeated("x = (y) => ", 10000)},
      {"dart", repeated("int f() { return 1; ", 6000)},
      {"dart", repeated("if (x != null) { ", 6000)},
      {"dart", repeated("'${", 20000)},
      {"dart", repeated("f(1, [1, {1: 2}], ", 6000)},
      {"dart", repeated("class A { int _x = 0; ", 5000)},
      {"dart", repeated("get x => ", 10000)},
  };
  for (const auto& c : cases) {
    const qint64 start = threadCpuMs();
    const QString lang = QString::fromLatin1(c.language);
    ASSERT_TRUE(diagnosticsFor(lang, c.text).has_value());
    const auto index = symbolIndexFor(lang, c.text);
    (void)index->signatureAt(static_cast<int>(c.text.size()));
    EXPECT_LT(threadCpuMs() - start, 3000) << c.language << ": " << c.text.left(40).toStdString() << "...";
  }
}
