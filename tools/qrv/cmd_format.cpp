// qrv format: the source formatter on one file.

#include "qrv_command.h"
#include "services/editing/code_formatter.h"

namespace {

// File name standing for a language given with --lang.
QString nameForLanguage(const QString& lang) {
  // Several keys may share one name, as "c++" and "cpp" do. Keys are lower case and compared
  // exactly, so the caller lower-cases the language first.
  static const QList<QPair<QString, QString>> table = {
      {"c", "a.c"},          {"cpp", "a.cpp"},   {"c++", "a.cpp"},       {"java", "A.java"},
      {"js", "a.js"},        {"javascript", "a.js"}, {"dart", "a.dart"}, {"py", "a.py"},
      {"python", "a.py"},    {"pascal", "a.pas"}, {"pas", "a.pas"},      {"text", "a.txt"},
      {"txt", "a.txt"}};
  for (const auto& [key, name] : table)
    if (key == lang) return name;
  return {};
}

// With --check, 1 means only that the text would change; bad arguments and an unreadable file give
// 2, so a script can tell them apart.
int runFormat(const QStringList& input) {
  QStringList args = input;
  const auto lang = qrv::takeOption(args, QStringLiteral("--lang"));
  const auto width = qrv::takeOption(args, QStringLiteral("--width"));
  const bool check = qrv::takeFlag(args, QStringLiteral("--check"));
  if (args.size() != 1) {
    qrv::err() << "error: give exactly one file\n";
    return 2;
  }
  int indentWidth = 8;
  if (width) {
    // Comparing the text itself refuses forms such as "08" and means the toInt below cannot fail.
    if (*width != u"4" && *width != u"8") {
      qrv::err() << "error: --width is 4 or 8\n";
      return 2;
    }
    indentWidth = width->toInt();
  }
  // The name passed to formatSource stands for the language. --lang replaces only that name, while
  // the text is still read from the file given.
  QString name = args.first();
  if (lang) {
    name = nameForLanguage(lang->toLower());
    if (name.isEmpty()) {
      qrv::err() << "error: unknown language \"" << *lang
                 << "\" (c, cpp, java, js, dart, python, pascal, text)\n";
      return 2;
    }
  }
  const auto text = qrv::readFileOrComplain(args.first());
  if (!text) return 2;
  const QString formatted = formatSource(name, *text, indentWidth);
  // The whole text is compared, so a single differing space or line end counts as a change.
  if (check) return formatted == *text ? 0 : 1;
  qrv::out() << formatted;
  return 0;
}

}  // namespace

QRV_COMMAND("format", "format FILE [--lang L] [--width 4|8] [--check]",
            "print FILE formatted (--check: exit 1 when formatting would change it)", runFormat);
