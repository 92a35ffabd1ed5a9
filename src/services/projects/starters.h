#pragma once
// The first program a new project or a new source file receives: a short
// greeting in each of the five languages the workspace runs. Pure functions
// of the project name; each text ends with exactly one line feed.
//
// The name goes into a string literal escaped for it (C: \ " % and "??";
// C++: \ " and "??"; Python: \ "; Dart: \ ' $), so every name gives a
// program that compiles without warnings and prints it as typed; an
// ordinary name comes out unchanged.

#include <QString>

// "python", "c", "cpp", "pascal" pick their starter (exact, case-sensitive);
// anything else gives the Dart starter.
QString starterTemplate(const QString& lang, const QString& projectName);
QString pascalStarter(const QString& projectName);
QString cppStarter(const QString& projectName);
QString cStarter(const QString& projectName);
QString pythonStarter(const QString& projectName);
QString dartStarter(const QString& projectName);

// The Pascal program's identifier: every UTF-16 unit outside [A-Za-z0-9_]
// becomes "_", and "Program_" goes in front of an empty or digit-led result.
QString pascalProgramIdentifier(const QString& projectName);
