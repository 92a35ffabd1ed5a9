#pragma once
// The analyser and the symbol index of a language key, as the editor picks
// them: "c" and "cpp" the C and C++ tools, "python", "pascal".

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "services/intel/dart_diagnostic.h"
#include "services/intel/symbol_index.h"

// The language keys served here.
bool hasCodeIntelligence(const QString& languageKey);

// The diagnostics of the text; nullopt for a key not served here.
std::optional<QList<DartDiagnostic>> diagnosticsFor(const QString& languageKey, const QString& text);

// The symbol index of the text; nullptr for a key not served here.
std::unique_ptr<CodeSymbolIndex> symbolIndexFor(const QString& languageKey, const QString& text);
