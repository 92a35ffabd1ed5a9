// The starter programs: their exact texts, the dispatch on the language key,
// the Pascal program identifier, and names that need escaping in a literal.
#include <gtest/gtest.h>

#include <QStringList>

#include "services/projects/starters.h"

// Checks the generators of the starter programs by comparing their returned text with literals,
// either whole or by the lines that hold the project name. The first test covers how a language
// key picks a generator and how a name becomes a Pascal identifier; the second pins complete
// programs. The last sends one awkward name through all five generators, since each target
// language escapes differently. The functions take strings and return strings, so the tests share
// no state and can run in any order.
TEST(Starters, TextsAndPascalIdentifiers) {
  EXPECT_EQ(starterTemplate("cpp", "Tugas 1").split('\n').at(5), "    cout << \"Project: Tugas 1\" << endl;");
  // A key without a generator of its own falls back to the Dart program. The match is
  // case-sensitive, so "Python" lands there too.
  for (const char* other : {"java", "", "Python"}) EXPECT_EQ(starterTemplate(other, "x"), dartStarter("x"));
  EXPECT_EQ(starterTemplate("pascal", "x"), pascalStarter("x"));
  // A character other than an ASCII letter, a digit or an underscore becomes one underscore, and
  // an empty name or a leading digit brings the prefix "Program_". Counting is by UTF-16 unit: the
  // emoji is a surrogate pair, so "a" plus emoji gives "a__".
  const std::pair<QString, QString> ids[] = {{"", "Program_"},
                                             {"hello world", "hello_world"},
                                             {"2024-tugas", "Program_2024_tugas"},
                                             {"Tugas Akhir!", "Tugas_Akhir_"},
                                             {"_x", "_x"},
                                             {QString::fromUtf8("éè"), "__"},
                                             {QString::fromUtf8("a😀"), "a__"}};
  for (const auto& [name, id] : ids) EXPECT_EQ(pascalProgramIdentifier(name), id) << name.toStdString();
  EXPECT_TRUE(pascalStarter("hello_world").startsWith("program hello_world;\n"));
  EXPECT_TRUE(pythonStarter("hello-world").startsWith("# Program Python: hello-world\n"));
  EXPECT_TRUE(pythonStarter("hello-world").endsWith("print(\"Project: hello-world\")\n"));
  EXPECT_EQ(cStarter("p"), "#include <stdio.h>\n\nint main() {\n    printf(\"Halo dari Quorvane!\\n\");\n"
                           "    printf(\"Project: p\\n\");\n    return 0;\n}\n");
  for (const char* lang : {"dart", "c", "cpp", "python", "pascal"}) {
    const QString t = starterTemplate(lang, "p");
    // Exactly one newline at the end, neither none nor a blank last line.
    EXPECT_TRUE(t.endsWith('\n') && !t.endsWith("\n\n")) << lang;
  }
}

TEST(Starters, ExactTexts) {
  EXPECT_EQ(pascalStarter("2024-tugas"), "program Program_2024_tugas;\nbegin\n  writeln('Halo dari Quorvane!');\nend.\n");
  EXPECT_EQ(cStarter("Tugas 1"), "#include <stdio.h>\n\nint main() {\n    printf(\"Halo dari Quorvane!\\n\");\n"
                                 "    printf(\"Project: Tugas 1\\n\");\n    return 0;\n}\n");
  EXPECT_EQ(cppStarter("hello-world"), "#include <iostream>\nusing namespace std;\n\nint main() {\n"
                                       "    cout << \"Halo dari Quorvane!\" << endl;\n"
                                       "    cout << \"Project: hello-world\" << endl;\n    return 0;\n}\n");
  EXPECT_EQ(pythonStarter("hello-world"),
            "# Program Python: hello-world\nprint(\"Halo dari Quorvane!\")\nprint(\"Project: hello-world\")\n");
  EXPECT_EQ(dartStarter("x"), "void main() {\n  print('Halo dari Quorvane!');\n  print('Project: x');\n}\n");
}

// Each starter's literal escapes what its language needs, and only that;
// the programs themselves are compiled and run by `qrv content run --real`.
TEST(Starters, NamesAreEscapedForTheirLiteral) {
  const QString name = QStringLiteral("Tugas \"1\" a\\b 100% Budi's $x ?\?/");
  // The name sits inside the printf format, so a percent sign must be doubled, which the C++
  // stream version does not need. Both break up the two question marks before the slash, because a
  // compiler that honours trigraphs would read the three characters as a backslash.
  EXPECT_TRUE(cStarter(name).contains(QStringLiteral("printf(\"Project: Tugas \\\"1\\\" a\\\\b 100%% Budi's $x ?\\?/\\n\");")))
      << cStarter(name).toStdString();
  EXPECT_TRUE(cppStarter(name).contains(QStringLiteral("cout << \"Project: Tugas \\\"1\\\" a\\\\b 100% Budi's $x ?\\?/\" << endl;")))
      << cppStarter(name).toStdString();
  const QString python = pythonStarter(name);
  EXPECT_TRUE(python.startsWith(QStringLiteral("# Program Python: ") + name + "\n")) << python.toStdString();
  EXPECT_TRUE(python.endsWith(QStringLiteral("print(\"Project: Tugas \\\"1\\\" a\\\\b 100% Budi's $x ?\?/\")\n")))
      << python.toStdString();
  // Dart's literal is in single quotes, so the apostrophe is escaped and the double quotes stay.
  // An unescaped $x would be interpolated as a variable.
  EXPECT_TRUE(dartStarter(name).contains(QStringLiteral("print('Project: Tugas \"1\" a\\\\b 100% Budi\\'s \\$x ?\?/');")))
      << dartStarter(name).toStdString();
  // Runs of replaced characters are not merged: the space and the three signs after x give four
  // underscores.
  EXPECT_EQ(pascalStarter(name).section('\n', 0, 0), "program Tugas__1__a_b_100__Budi_s__x____;");
}
