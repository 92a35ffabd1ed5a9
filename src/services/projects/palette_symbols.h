#pragma once
// The command palette's "Simbol" rows: the classes and functions a Dart file
// declares, one per name in the order the names first appear, with the line
// (counted from 1) to jump to. Reserved words, variables and parameters are
// left out.

#include <QList>
#include <QString>

namespace projects {

struct PaletteSymbol {
  QString name;
  QString file;
  int line = 1;
  bool isClass = false;

  // "main.dart : baris 5"
  QString subtitle() const;
};

QList<PaletteSymbol> paletteSymbols(const QString& file, const QString& text);
// Files whose symbols the palette lists: names ending in ".dart" (case
// counts), in the given order.
bool isPaletteSymbolFile(const QString& file);

}  // namespace projects
