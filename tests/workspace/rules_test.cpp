// Names, file types, starting texts, starters and the Dart clean-up.
#include <gtest/gtest.h>

#include "services/projects/project_rules.h"
#include "services/projects/starters.h"

using namespace projects;

// Blanks and punctuation vanish, while runs of underscores and hyphens fold into one hyphen:
// "a_-_b" gives "a-b". Outer hyphens are cut, so "--a b--" gives "ab". A name with nothing usable,
// such as "!!!", gives an empty slug, which callers must expect.
TEST(ProjectRules, SlugsFoldTypedNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"My First Project", "myfirstproject"}, {"Hello__World", "hello-world"}, {"a_-_b", "a-b"},
      {"--a b--", "ab"},  {"Proyek #1!", "proyek1"}, {"!!!", ""}, {"Proyek Baru!", "proyekbaru"},
      {"Percabangan (If-Else)", "percabanganif-else"}, {"Input & Output", "inputoutput"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(slug(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

// A supported extension is kept as typed, an unsupported one is replaced by the default, and a
// missing one is added. A blank name gives nullopt rather than a bare extension.
TEST(ProjectRules, NewFileNamesResolveByExtension) {
  EXPECT_EQ(resolveNewFileName("hitung", ".py"), "hitung.py");
  EXPECT_EQ(resolveNewFileName("catatan.txt", ".c"), "catatan.c");
  EXPECT_EQ(resolveNewFileName("Main.CPP", ".dart"), "Main.CPP");
  EXPECT_EQ(resolveNewFileName("data.bak", ".dart"), "data.dart");
  EXPECT_EQ(resolveNewFileName("  x  ", ".pas"), "x.pas");
  EXPECT_EQ(resolveNewFileName("   ", ".py"), std::nullopt);
  // A name whose only dot leads stays, and is refused later as unsupported.
  EXPECT_EQ(resolveNewFileName(".txt", ".dart"), ".txt");
  // completeNewFileName appends the default and takes nothing away, so the dot already typed stays
  // and a second one follows.
  EXPECT_EQ(completeNewFileName("a.", ".dart"), "a..dart");
  EXPECT_EQ(completeNewFileName("notes", ".pas"), "notes.pas");
  EXPECT_EQ(completeNewFileName("x.c", ".pas"), "x.c");
}

TEST(ProjectRules, UnsafeNamesAreRefused) {
  for (const char* bad : {"", ".", "..", "a/b", "a\\b", "x\ty", "q'uote.dart", "d\"q.c"})
    EXPECT_FALSE(isAcceptableNewFileName(QString::fromUtf8(bad))) << bad;
  // The NUL has to be built as a QChar, because a C string literal like those above would end at
  // it.
  EXPECT_FALSE(isSafeComponent(QString(QChar(0)) + "a"));
  EXPECT_TRUE(isAcceptableNewFileName("my lib.h"));
}

// Extensions are compared without regard to case, and the last dot must have something after it:
// "main." is refused.
TEST(ProjectRules, SupportedFilesAndLanguages) {
  for (const char* yes : {"MAIN.DART", "util.h", "a.pp", "x.hxx"}) EXPECT_TRUE(isSupportedFilename(yes)) << yes;
  for (const char* no : {"Makefile", "notes.txt", "main.", ".project.json", "README.MD"})
    EXPECT_FALSE(isSupportedFilename(no)) << no;
  // The file's extension decides the language; the second argument counts only when there is no
  // name, no extension or an unsupported one.
  EXPECT_EQ(contentLangForFile(QString("shapes.hpp"), "dart"), "cpp");
  EXPECT_EQ(contentLangForFile(QString("unit.pp"), "dart"), "pascal");
  EXPECT_EQ(contentLangForFile(QString("README"), "python"), "python");
  EXPECT_EQ(contentLangForFile(QString("notes.txt"), "c"), "c");
  EXPECT_EQ(contentLangForFile(std::nullopt, "cpp"), "cpp");
  EXPECT_EQ(langLabelForFile("main.cpp", "dart"), "C++");
  EXPECT_EQ(langLabelForFile("main.pas", "dart"), "Pascal");
  EXPECT_EQ(langLabelForFile("", "python"), "Python");
  // An unknown language falls back to Dart instead of an empty label.
  EXPECT_EQ(langLabel("java"), "Dart");
  EXPECT_EQ(capitalizeFirst("pYTHON"), "Python");
  EXPECT_EQ(capitalizeFirst(""), "");
}

TEST(ProjectRules, FileBadgesAndIcons) {
  EXPECT_EQ(fileLangShort("main.c"), "C");
  EXPECT_EQ(fileLangShort("util.h"), "C");
  EXPECT_EQ(fileLangShort("mod.hpp"), "CPP");
  // The badge and the row icon have separate colours, so changing one for C++ files does not
  // change the other.
  EXPECT_EQ(fileLangColor("CPP"), 0xFFB98FD9u);
  EXPECT_EQ(fileRowIconColor("mod.hpp"), 0xFF659AD2u);
  EXPECT_EQ(fileIconFor("util.h"), FileIcon::terminal);
  EXPECT_EQ(fileIconFor("main.pas"), FileIcon::generic);
  EXPECT_EQ(fileLangShort("main.pas"), "");
  EXPECT_EQ(fileIconFor("README.MD"), FileIcon::article);
}

TEST(ProjectRules, StartingTextsOfNewFiles) {
  // The include guard is the base name in capitals, with characters that cannot stand in an
  // identifier turned into underscores. A leading digit gets the prefix "H_", as in "1x.h" to
  // "H_1X".
  EXPECT_EQ(newFileText("utils.h", "p"),
            "#ifndef UTILS\n#define UTILS\n\n// Deklarasi fungsi untuk utils.h\nint tambah(int a, int b);\n\n#endif\n");
  EXPECT_TRUE(newFileText("my-lib.h", "p").startsWith("#ifndef MY_LIB\n"));
  // Guards stay valid identifiers whatever the name holds.
  EXPECT_TRUE(newFileText("my lib.hpp", "p").startsWith("#ifndef MY_LIB\n"));
  EXPECT_TRUE(newFileText("1x.h", "p").startsWith("#ifndef H_1X\n"));
  // A C file not called main gets only a helper function, since a second main() would clash when
  // the project is linked. The next check shows that "MAIN.C" still counts as main.
  EXPECT_EQ(newFileText("util.c", "p"), "#include <stdio.h>\n\nint tambah(int a, int b) {\n  return a + b;\n}\n");
  EXPECT_EQ(newFileText("MAIN.C", "p"), cStarter("p"));
  EXPECT_EQ(newFileText("main.dart", "p"), dartStarter("p"));
  EXPECT_EQ(newFileText("hitung.py", "p"), pythonStarter("p"));
  EXPECT_EQ(newFileText("x.cc", "p"), cppStarter("p"));
  EXPECT_EQ(newFileText("u.pp", "p"), pascalStarter("p"));
  // The title comes from the file name: "math_utils" is split at the underscore and each word
  // capitalised, giving "Math Utils".
  EXPECT_EQ(newFileText("math_utils.dart", "p"),
            "/// Modul Math Utils\n/// Kumpulan fungsi-fungsi untuk Math Utils.\n\n/// Menambahkan dua bilangan "
            "bulat.\nint tambah(int a, int b) {\n  return a + b;\n}\n\n/// Mencetak pesan sambutan untuk Math "
            "Utils.\nvoid sapa(String nama) {\n  print('Halo, $nama!');\n}\n");
}

// Only "\r\n" becomes "\n"; a lone "\r" stays. A no-break space turns into a normal one so that
// words stay apart, while zero-width and control characters are dropped without a gap. Tabs
// survive.
TEST(DartCleanUp, RemovesInvisibleCharactersAndKeepsTokens) {
  const std::pair<QString, QString> cases[] = {
      {"", ""},
      {QString(QChar(0xFEFF)) + "void main() {}\n", "void main() {}\n"},
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\rb", "a\rb"},
      {QString("a") + QChar(0x00A0) + "b", "a b"},
      {QString("x") + QChar(0x200B) + QChar(0x01) + QChar(0x1F) + "y\tz", "xy\tz"},
      // Valid code that ends in "};" and a stray ";" line stay as written.
      {"final m = {};", "final m = {};"},
      {"void main() {\n}\n;\n", "void main() {\n}\n;\n"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(sanitizeDartSource(in), out) << in.toStdString();
}
