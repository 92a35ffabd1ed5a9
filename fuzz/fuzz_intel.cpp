// Any text through every C, C++, Python and Pascal analyser and symbol
// index, and every query at a few carets: no crash, no hang.
//   build-fuzz/fuzz/fuzz_intel -max_total_time=600 -timeout=10 fuzz/corpus/intel tests/data/intel tests/data/c

#include <QString>
#include <cstddef>
#include <cstdint>

#include "services/intel/source_analysis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const int n = static_cast<int>(text.size());
  const int carets[] = {0, n / 3, n / 2, n - 1, n, n + 3, -2};
  for (const char* key : {"c", "python", "pascal"}) {
    const QString lang = QString::fromLatin1(key);
    (void)diagnosticsFor(lang, text);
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
  return 0;
}
