#include "services/projects/starters.h"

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
         projectName + QStringLiteral("\" << endl;\n    return 0;\n}\n");
}

QString cStarter(const QString& projectName) {
  return QStringLiteral("#include <stdio.h>\n\nint main() {\n    printf(\"Halo dari Quorvane!\\n\");\n"
                        "    printf(\"Project: ") +
         projectName + QStringLiteral("\\n\");\n    return 0;\n}\n");
}

QString pythonStarter(const QString& projectName) {
  return QStringLiteral("# Program Python: ") + projectName +
         QStringLiteral("\nprint(\"Halo dari Quorvane!\")\nprint(\"Project: ") + projectName +
         QStringLiteral("\")\n");
}

QString dartStarter(const QString& projectName) {
  return QStringLiteral("void main() {\n  print('Halo dari Quorvane!');\n  print('Project: ") + projectName +
         QStringLiteral("');\n}\n");
}

QString starterTemplate(const QString& lang, const QString& projectName) {
  if (lang == QLatin1String("python")) return pythonStarter(projectName);
  if (lang == QLatin1String("c")) return cStarter(projectName);
  if (lang == QLatin1String("cpp")) return cppStarter(projectName);
  if (lang == QLatin1String("pascal")) return pascalStarter(projectName);
  return dartStarter(projectName);
}
