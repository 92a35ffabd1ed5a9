#include "services/projects/starters.h"

namespace {

// The project name inside a string literal. Ordinary names come out
// unchanged; a backslash, a quote or a format mark is escaped so that the
// starter still compiles and prints the name as typed.
QString escapedFor(const QString& name, QStringView marks) {
  QString out;
  out.reserve(name.size());
  for (QChar c : name) {
    if (marks.contains(c)) out += QLatin1Char('\\');
    out += c;
  }
  return out;
}

// C and C++: "??" could start a trigraph (read under -std=c99, warned about
// by g++); in C printf's format also doubles "%".
QString cFamilyLiteral(const QString& name, bool printfFormat) {
  QString out;
  out.reserve(name.size());
  for (qsizetype i = 0; i < name.size(); ++i) {
    const QChar c = name[i];
    if (c == u'\\' || c == u'"') out += QLatin1Char('\\');
    if (c == u'?' && i > 0 && name[i - 1] == u'?') out += QLatin1Char('\\');
    out += c;
    if (printfFormat && c == u'%') out += c;
  }
  return out;
}

}  // namespace

QString pascalProgramIdentifier(const QString& projectName) {
  QString id = projectName;
  for (QChar& c : id) {
    const char16_t u = c.unicode();
    const bool keep = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_';
    if (!keep) c = QLatin1Char('_');
  }
  if (id.isEmpty() || (id.at(0).unicode() >= '0' && id.at(0).unicode() <= '9')) id.prepend(QStringLiteral("Program_"));
  return id;
}

QString pascalStarter(const QString& projectName) {
  return QStringLiteral("program ") + pascalProgramIdentifier(projectName) +
         QStringLiteral(";\nbegin\n  writeln('Halo dari Quorvane!');\nend.\n");
}

QString cppStarter(const QString& projectName) {
  return QStringLiteral("#include <iostream>\nusing namespace std;\n\nint main() {\n"
                        "    cout << \"Halo dari Quorvane!\" << endl;\n    cout << \"Project: ") +
         cFamilyLiteral(projectName, false) + QStringLiteral("\" << endl;\n    return 0;\n}\n");
}

QString cStarter(const QString& projectName) {
  return QStringLiteral("#include <stdio.h>\n\nint main() {\n    printf(\"Halo dari Quorvane!\\n\");\n"
                        "    printf(\"Project: ") +
         cFamilyLiteral(projectName, true) + QStringLiteral("\\n\");\n    return 0;\n}\n");
}

QString pythonStarter(const QString& projectName) {
  // The comment line takes the name as it is.
  return QStringLiteral("# Program Python: ") + projectName +
         QStringLiteral("\nprint(\"Halo dari Quorvane!\")\nprint(\"Project: ") + escapedFor(projectName, u"\\\"") +
         QStringLiteral("\")\n");
}

QString dartStarter(const QString& projectName) {
  return QStringLiteral("void main() {\n  print('Halo dari Quorvane!');\n  print('Project: ") +
         escapedFor(projectName, u"\\'$") + QStringLiteral("');\n}\n");
}

QString starterTemplate(const QString& lang, const QString& projectName) {
  if (lang == QLatin1String("python")) return pythonStarter(projectName);
  if (lang == QLatin1String("c")) return cStarter(projectName);
  if (lang == QLatin1String("cpp")) return cppStarter(projectName);
  if (lang == QLatin1String("pascal")) return pascalStarter(projectName);
  return dartStarter(projectName);
}
