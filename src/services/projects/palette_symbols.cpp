/*
 * Parses a file's whole text with DartDocumentAnalyzer and turns its class and function symbols
 * into palette rows.
 */
#include "services/projects/palette_symbols.h"

#include "services/intel/dart_document.h"
#include "services/projects/symbol_scan.h"

namespace projects {

QString PaletteSymbol::subtitle() const { return file + QStringLiteral(" : baris ") + QString::number(line); }

bool isPaletteSymbolFile(const QString& file) { return file.endsWith(QStringLiteral(".dart")); }

QList<PaletteSymbol> paletteSymbols(const QString& file, const QString& text) {
  DartDocument doc;
  DartDocumentAnalyzer::parseBlockInto(doc, text, 0);
  QList<PaletteSymbol> out;
  for (const QString& name : doc.symbolOrder) {
    if (dartReservedWords().contains(name)) continue;
    const DartSymbol& symbol = doc.symbols[name];
    if (symbol.kind != DartSymbolKind::function && symbol.kind != DartSymbolKind::klass) continue;
    out.append({name, file, symbol.line + 1, symbol.kind == DartSymbolKind::klass});
  }
  return out;
}

}  // namespace projects
