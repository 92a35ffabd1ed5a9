// The re-run loop with the real runners: a two-number program in each of the
// five languages, answered 3 and then 4, prints 7.
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include "controllers/project_editor/project_editor_state.h"
#include "services/core/preferences.h"
#include "services/projects/program_runners.h"

namespace {

// The test never sets an entry file, so file has to be the name that a new project of that
// language runs by default; any other name would leave the starter running instead of source.
struct LanguageCase {
  const char* lang;
  const char* file;
  const char* source;
};

const LanguageCase kCases[] = {
    {"c", "main.c",
     "#include <stdio.h>\nint main() {\n  int a, b;\n  printf(\"a: \");\n  scanf(\"%d\", &a);\n  printf(\"b: \");\n"
     "  scanf(\"%d\", &b);\n  printf(\"%d\\n\", a + b);\n  return 0;\n}\n"},
    {"cpp", "main.cpp",
     "#include <iostream>\nusing namespace std;\nint main() {\n  int a, b;\n  cout << \"a: \";\n  cin >> a;\n"
     "  cout << \"b: \";\n  cin >> b;\n  cout << a + b << endl;\n  return 0;\n}\n"},
    {"python", "main.py", "a = int(input(\"a: \"))\nb = int(input(\"b: \"))\nprint(a + b)\n"},
    {"pascal", "main.pas",
     "program jumlah;\nvar a, b: integer;\nbegin\n  write('a: ');\n  readln(a);\n  write('b: ');\n  readln(b);\n"
     "  writeln(a + b);\nend.\n"},
    {"dart", "main.dart",
     "import 'dart:io';\n\nvoid main() {\n  stdout.write('a: ');\n  final a = int.parse(stdin.readLineSync()!);\n"
     "  stdout.write('b: ');\n  final b = int.parse(stdin.readLineSync()!);\n  print(a + b);\n}\n"},
};

// All projects are written before the state starts. Each is then opened and run in turn by the
// same state, so one language's prompt or output must not leak into the next.
TEST(WorkspaceRealRuns, TwoNumbersInEveryLanguage) {
  QDir(ProjectStorage::projectsDir()).removeRecursively();
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  ProjectStorage store;
  for (const LanguageCase& c : kCases) {
    const QString project = QStringLiteral("jumlah-") + c.lang;
    ASSERT_TRUE(store.createProject(project, c.lang));
    ASSERT_TRUE(store.writeFile(project, c.file, QString::fromUtf8(c.source)));
  }
  ProjectEditorState state(*prefs, ProgramRunners::real());
  state.start();
  for (const LanguageCase& c : kCases) {
    SCOPED_TRACE(c.lang);
    ASSERT_TRUE(state.selectProjectAndOpen(QStringLiteral("jumlah-") + c.lang, true));
    state.runProject();
    for (const char* answer : {"3", "4"}) {
      // The wait ends on a prompt or on the end of the run, so a program that fails early does not
      // use up the 20 seconds. The assert after it tells the two apart and prints the console.
      ASSERT_TRUE(QTest::qWaitFor([&] { return state.stdinPromptLabel().has_value() || !state.running(); }, 20000));
      ASSERT_TRUE(state.stdinPromptLabel().has_value()) << state.console().joined().toStdString();
      state.submitTerminalInput(QString::fromLatin1(answer));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.running(); }, 20000));
    // Neither the prompts nor the answers 3 and 4 contain a 7, so it can't come from echoed text.
    // The marker that signals a request for input must not show either.
    EXPECT_TRUE(state.console().joined().contains(QStringLiteral("7"))) << state.console().joined().toStdString();
    EXPECT_FALSE(state.console().joined().contains(QStringLiteral("__QRV_STDIN_EOF__")));
  }
}

}  // namespace
