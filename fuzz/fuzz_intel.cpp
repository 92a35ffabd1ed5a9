// Any text through every C, C++, Python, Pascal and Dart analyser and symbol
// index, every query at a few carets, every quick fix, the Dart editing
// commands and completion in every language: no crash, no hang.
//   build-fuzz/fuzz/fuzz_intel -max_total_time=600 -timeout=10 fuzz/corpus/intel tests/data/intel tests/data/c

#include <QString>
#include <cstddef>
#include <cstdint>

#include "services/intel/completion.h"
#include "services/intel/dart_diagnostics.h"
#include "services/intel/dart_document.h"
#include "services/intel/dart_editing.h"
#include "services/intel/source_analysis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const int n = static_cast<int>(text.size());
  const int carets[] = {0, n / 3, n / 2, n - 1, n, n + 3, -2};
  for (const char* key : {"c", "python", "pascal", "dart"}) {
    const QString lang = QString::fromLatin1(key);
    for (const DartDiagnostic& d : diagnosticsFor(lang, text).value_or(QList<DartDiagnostic>{})) {
      (void)DartDiagnostics::applyFix(text, d);
      (void)DartDiagnostics::applyFix(text.left(n / 2), d);
    }
    const auto index = symbolIndexFor(lang, text);
    for (int caret : carets) {
      (void)index->refAt(caret);
      (void)index->definitionAt(caret);
      (void)index->referencesAt(caret);
      (void)index->signatureAt(caret);
      (void)index->hoverAt(caret);
      (void)index->renameAt(caret, QStringLiteral("renamed"));
      (void)index->explainAt(caret);
    }
  }
  (void)DartDiagnostics::nullSafetyIssues(text);
  (void)organizeImports(text);
  (void)convertPrintToWriteln(text);
  (void)dartAddMissingImports(text, {QStringLiteral("dart:math")});
  // Completion on the text, then on the text with one character removed,
  // which takes the Dart document's incremental path.
  static CompletionEngine engine;
  for (const char* key : {"dart", "python", "c", "cpp", "pascal", "js"}) {
    for (int caret : carets) {
      CompletionContext ctx{text, caret, QString::fromLatin1(key), {}, caret % 2 == 0};
      (void)engine.complete(ctx);
      ctx.text = text.left(n / 2) + text.mid(n / 2 + 1);
      (void)engine.complete(ctx);
    }
  }
  return 0;
}
