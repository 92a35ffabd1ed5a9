// The code-intelligence subcommands of the developer driver, as a shell
// user runs them.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "support/qrv_process.h"
#include "support/test_env.h"

namespace {

using qvtest::qrv;
using qvtest::QrvRun;

// Gives each test its own temporary directory and a helper to put source files into it. Real files
// are needed because the driver runs as a separate process and is handed paths.
class QrvIntel : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running, so no test meets the directory
    // pointer while it is still null.
    if (!qvtest::qrvBuilt()) GTEST_SKIP() << "qrv is not built";
    dir_ = qvtest::makeTempDir();
  }
  // Returns the full path to pass on the command line. The local QFile closes on return, which
  // flushes the text to disk before the driver reads it. Writing a name again replaces the old
  // content.
  QString write(const QString& name, const QString& text) {
    const QString path = dir_->filePath(name);
    QFile f(path);
    // The fatal ASSERT form returns without a value, so it cannot be used in a function that
    // returns a QString.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    return path;
  }
  // Owns the directory; QTemporaryDir deletes it with its files when the fixture is destroyed
  // after the test.
  std::unique_ptr<QTemporaryDir> dir_;
};

}  // namespace

TEST_F(QrvIntel, DiagnosticsInEitherLanguageAndAsJson) {
  const QString file = write("p.c", "#include <stdio.h>\nint main() {\n    prinft(\"x\");\n    return 0;\n}\n");
  const QrvRun id = qrv({"diag", "--lang", "c", file});
  // Exit code 0 means the analysis ran, even though it found an error in the source.
  ASSERT_EQ(id.exitCode, 0) << id.err.toStdString();
  // Without "--ui" the message is Indonesian. Lines and columns count from 1 and the end column is
  // exclusive: six letters from column 5 end at 11.
  EXPECT_EQ(id.out, QString::fromUtf8("3:5-3:11 error Nama 'prinft' tidak dikenal — periksa ejaannya atau deklarasikan lebih "
                                      "dulu. [rename → printf]\n"));
  const QrvRun en = qrv({"diag", "--lang", "c", file, "--ui", "en"});
  EXPECT_EQ(en.out, QString::fromUtf8("3:5-3:11 error Unknown name 'prinft' — check the spelling or declare it first. "
                                      "[rename → printf]\n"));

  const QrvRun json = qrv({"diag", "--lang", "c", file, "--json"});
  const QJsonArray all = QJsonDocument::fromJson(json.out.toUtf8()).array();
  // Must hold before the first element is read below.
  ASSERT_EQ(all.size(), 1);
  const QJsonObject d = all[0].toObject();
  EXPECT_EQ(d["severity"].toString(), QStringLiteral("error"));
  EXPECT_EQ(d["line"].toInt(), 3);
  EXPECT_EQ(d["column"].toInt(), 5);
  // The offset counts from 0 over the whole text: 19 characters for the first line, 13 for the
  // second and 4 of indentation make 36.
  EXPECT_EQ(d["offset"].toInt(), 36);
  EXPECT_EQ(d["length"].toInt(), 6);
  EXPECT_TRUE(d["message"].toString().startsWith(QStringLiteral("Nama 'prinft'")));
  EXPECT_EQ(d["fixes"].toArray()[0].toObject()["arg"].toString(), QStringLiteral("printf"));

  // An unknown language is an error of the command itself, unlike a finding in the source.
  EXPECT_NE(qrv({"diag", "--lang", "cobol", file}).exitCode, 0);
}

TEST_F(QrvIntel, IndexQueriesAtACaret) {
  const QString file = write("f.py", "def area(w, h):\n    return w * h\n\nprint(area(2, 3))\n");
  const QrvRun listing = qrv({"index", "--lang", "python", file});
  EXPECT_TRUE(listing.out.contains(QStringLiteral("#0 function area 1:5  def area(w, h)"))) << listing.out.toStdString();
  // Column 15 of "print(area(2, 3))" is the "3". It follows one comma, so the argument number is
  // 1, counted from 0, and the call's bracket is at column 11.
  const QrvRun sig = qrv({"index", "--lang", "python", file, "--query", "signature", "--at", "4:15"});
  EXPECT_EQ(sig.out, QStringLiteral("def area(w, h)  argument 1  ( at 4:11\n"));
  const QrvRun renamed = qrv({"index", "--lang", "python", file, "--query", "rename", "--at", "1:5", "--to", "luas"});
  // The whole changed source is printed, with the definition and the call both renamed.
  EXPECT_EQ(renamed.out, QStringLiteral("def luas(w, h):\n    return w * h\n\nprint(luas(2, 3))\n"));
  const QrvRun refused = qrv({"index", "--lang", "python", file, "--query", "rename", "--at", "1:5", "--to", "while"});
  EXPECT_EQ(refused.exitCode, 1);
}

TEST_F(QrvIntel, LocalizeOneMessage) {
  // Translation works in both directions, and the quoted names are carried over into the other
  // language's sentence.
  EXPECT_EQ(qrv({"localize", "--ui", "en", QString::fromUtf8("Penutup ')' tanpa pembuka.")}).out,
            QStringLiteral("Closing ')' without an opening.\n"));
  EXPECT_EQ(qrv({"localize", "--ui", "id", "Undefined name 'y'. Try 'x'."}).out,
            QString::fromUtf8("Nama 'y' tidak dikenal — mungkin 'x'.\n"));
}

TEST_F(QrvIntel, DartDiagnosticsAndTheirFixes) {
  const QString file = write(QStringLiteral("akar.dart"), QStringLiteral("void main() { print(sqrt(2)); }"));
  const QrvRun en = qrv({"diag", "--lang", "dart", file, "--ui", "en"});
  EXPECT_EQ(en.exitCode, 0);
  // "void main() { print(" has 20 characters, so "sqrt" covers columns 21 to 25.
  EXPECT_EQ(en.out, QStringLiteral("1:21-1:25 error Undefined name 'sqrt'. Try adding `import 'dart:math';`. "
                                   "[addImport → dart:math]\n"));
  const QrvRun id = qrv({"diag", "--lang", "dart", file, "--explain"});
  EXPECT_TRUE(id.out.contains(QStringLiteral("Nama 'sqrt' tidak dikenal"))) << id.out.toStdString();
  EXPECT_TRUE(id.out.contains(QStringLiteral("Kode ini memakai simbol"))) << id.out.toStdString();
  // Fixes are chosen by a number starting at 1, and the output is the patched source. With one fix
  // on offer, asking for number 2 below must fail.
  const QrvRun fixed = qrv({"diag", "--lang", "dart", file, "--fix", "1"});
  EXPECT_EQ(fixed.exitCode, 0);
  EXPECT_EQ(fixed.out, QStringLiteral("import 'dart:math';\nvoid main() { print(sqrt(2)); }"));
  EXPECT_NE(qrv({"diag", "--lang", "dart", file, "--fix", "2"}).exitCode, 0);

  const QString lib = write(QStringLiteral("main.dart"), QStringLiteral("import 'alat.dart';\nvoid main() { hitung(); }\n"));
  // Both options matter here: the project file lets the import be found, and "--known" makes
  // "hitung" a defined name. The next call lists a different file, so the import is reported
  // although the name is still known.
  EXPECT_TRUE(qrv({"diag", "--lang", "dart", lib, "--project-file", "lib/alat.dart", "--known", "hitung"}).out.isEmpty());
  EXPECT_TRUE(qrv({"diag", "--lang", "dart", lib, "--project-file", "lib/lain.dart", "--known", "hitung", "--ui", "en"})
                  .out.contains(QStringLiteral("File 'alat.dart' is not in this project")));

  // Fixes of the other languages too.
  const QString c = write(QStringLiteral("a.c"), QStringLiteral("int main() { prinft(\"x\"); return 0; }\n"));
  EXPECT_EQ(qrv({"diag", "--lang", "c", c, "--fix", "1"}).out, QStringLiteral("int main() { printf(\"x\"); return 0; }\n"));
}

TEST_F(QrvIntel, CompletionAndDartEditing) {
  const QString py = write(QStringLiteral("a.py"), QStringLiteral("pr"));
  const QrvRun r = qrv({"complete", "--lang", "python", py, "--caret", "2"});
  EXPECT_EQ(r.exitCode, 0);
  // The text "pr" is replaced from offset 0, and caret 6 lands between the brackets of "print()",
  // ready for an argument.
  EXPECT_TRUE(r.out.startsWith(QStringLiteral("replaceStart 0\n1.5 function print()  built-in  insert \"print()\" caret 6\n")))
      << r.out.toStdString();
  const QString dart = write(QStringLiteral("a.dart"), QStringLiteral("import 'dart:m"));
  const QrvRun json = qrv({"complete", "--lang", "dart", dart, "--at", "1:15", "--json"});
  const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8()).object();
  // The replaced part starts after "import '", which is 8 characters. The inserted text also
  // brings the closing quote and semicolon, because the unfinished line has neither.
  EXPECT_EQ(o.value(QStringLiteral("replaceStart")).toInt(), 8);
  EXPECT_EQ(o.value(QStringLiteral("items")).toArray().at(0).toObject().value(QStringLiteral("insertText")).toString(),
            QStringLiteral("dart:math';"));
  EXPECT_NE(qrv({"complete", "--lang", "cobol", dart, "--caret", "0"}).exitCode, 0);

  const QString imports = write(QStringLiteral("b.dart"), QStringLiteral("import 'dart:math';\nimport 'dart:async';\nvoid main() {}\n"));
  // Imports are sorted by name, so "dart:async" moves above "dart:math".
  EXPECT_EQ(qrv({"dart-edit", "organize-imports", imports}).out,
            QStringLiteral("import 'dart:async';\nimport 'dart:math';\nvoid main() {}\n"));
  // An import that is already present is not added twice; the command then prints only "unchanged"
  // instead of the source.
  EXPECT_EQ(qrv({"dart-edit", "add-imports", "dart:math", imports}).out, QStringLiteral("unchanged\n"));
  EXPECT_TRUE(qrv({"dart-edit", "print-to-writeln", dart}).out.startsWith(QStringLiteral("unchanged")));
}
