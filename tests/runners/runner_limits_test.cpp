// Limits every engine keeps the same way: a program text too long to run is
// refused before it starts, and a flat operator chain too long for its tree
// is refused as too long an expression (not as a recursion or a time-out).

#include <gtest/gtest.h>

#include <functional>

#include "services/dart/dart_diagnostics.h"
#include "services/runners/c/c_engine.h"
#include "services/runners/dart/dart_runner.h"
#include "services/runners/pascal/pascal_engine.h"
#include "services/runners/python/py_engine.h"
#include "services/runners/runner_limits.h"

namespace {

struct Engine {
  const char* name;
  QString banner;
  std::function<EngineResult(const QString&)> run;
  // A program printing the value of `expression`.
  std::function<QString(const QString&)> program;
};

QList<Engine> engines() {
  return {
      {"c", runnerBanner("c"),
       [](const QString& s) { return cinterp::runCProgram(s.toStdString(), "", false); },
       [](const QString& e) -> QString { return "#include <stdio.h>\nint main() {\n  printf(\"%d\\n\", " + e + ");\n  return 0;\n}\n"; }},
      {"cpp", runnerBanner("cpp"),
       [](const QString& s) { return cinterp::runCProgram(s.toStdString(), "", true); },
       [](const QString& e) -> QString { return "#include <iostream>\nint main() {\n  std::cout << (" + e + ") << std::endl;\n}\n"; }},
      {"python", runnerBanner("python"),
       [](const QString& s) { return pyinterp::runPythonSource(s.toStdString(), ""); },
       [](const QString& e) -> QString { return "print(" + e + ")\n"; }},
      {"pascal", runnerBanner("pascal"), [](const QString& s) { return pascal::runPascalProgram(s, ""); },
       [](const QString& e) -> QString { return "begin\n  writeln(" + e + ")\nend.\n"; }},
      {"dart", runnerBanner("dart"),
       [](const QString& s) { return runDartProject({{QStringLiteral("main.dart"), s}}, QStringLiteral("main.dart"), ""); },
       [](const QString& e) -> QString { return "void main() {\n  print(" + e + ");\n}\n"; }},
  };
}

TEST(RunnerLimits, AProgramTooLongToRunIsRefusedBeforeItStarts) {
  for (const Engine& engine : engines()) {
    // Valid code after a comment that makes it exactly as long as allowed.
    const QString program = engine.program("1");
    const QString name(engine.name);
    const QString open = name == "python" ? "#" : name == "pascal" ? "{" : "/*";
    const QString close = name == "python" ? "\n" : name == "pascal" ? "}\n" : "*/\n";
    const QString source =
        open + QString(kRunnerMaxSourceChars - program.size() - open.size() - close.size(), u'x') + close + program;
    ASSERT_EQ(source.size(), kRunnerMaxSourceChars);
    EXPECT_EQ(engine.run(source).text.trimmed(), "1") << engine.name << ": exactly at the bound it runs";
    const EngineResult refused = engine.run(u' ' + source);
    EXPECT_EQ(refused.status, EngineStatus::error) << engine.name;
    EXPECT_TRUE(refused.beforeStart) << engine.name;
    EXPECT_EQ(refused.text, runnerErrorLine(engine.banner, runnerSourceTooLongMessage())) << engine.name;
  }
}

TEST(RunnerLimits, AFlatChainPastItsBoundIsTooLongAnExpression) {
  for (const Engine& engine : engines()) {
    // 300,000 terms, written tight so the text stays within its own bound.
    const QString tooLong = QStringLiteral("0") + QStringLiteral("+1").repeated(300000);
    if (QString(engine.name) == "dart") {
      // Its parser bounds a chain with its nesting (a few hundred terms), and
      // says so in its own words, as for any syntax error.
      const EngineResult r = engine.run(engine.program(tooLong));
      EXPECT_EQ(r.status, EngineStatus::error);
      EXPECT_TRUE(r.message.contains(dart::syntaxMessage(dart::SyntaxCode::ExpressionTooLong))) << r.message.toStdString();
      EXPECT_FALSE(r.message.contains(QStringLiteral("nested"))) << r.message.toStdString();
      continue;
    }
    const QString fits = QStringLiteral("0") + QStringLiteral(" + 1").repeated(kRunnerMaxExpressionTerms - 1);
    EXPECT_EQ(engine.run(engine.program(fits)).text, QString::number(kRunnerMaxExpressionTerms - 1) + "\n")
        << engine.name;
    const EngineResult r = engine.run(engine.program(tooLong));
    EXPECT_EQ(r.status, EngineStatus::error) << engine.name;
    EXPECT_TRUE(r.message.contains(runnerExpressionTooLongMessage())) << engine.name << ": " << r.message.toStdString();
  }
}

}  // namespace
