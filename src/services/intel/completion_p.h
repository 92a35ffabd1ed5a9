#pragma once
// Pieces the per-language completions share (internal to code intelligence).

#include <QList>
#include <QString>
#include <QStringList>

#include "services/intel/completion.h"
#include "services/intel/dart_document.h"
#include "services/intel/symbol_index.h"

namespace completion {

struct Snippet {
  QString key;
  QString body;  // "$0" marks the caret
  QString detail;
  QStringList imports;
};

// "$0"'s place in the body, or the body's length.
int snippetCaret(const QString& body);

// Removes items whose label is also a snippet's (generic: also non-function
// items whose label without "()" is), orders by score, kind and label, caps.
void finishGlobal(QList<CompletionItem>& items, bool generic, int cap = 24);
// Orders by score alone (stable) and caps.
void orderByScore(QList<CompletionItem>& items, int cap);

struct GenericTables {
  QStringList builtins;
  QStringList keywords;
  QList<Snippet> snippets;
};

// The global answer of Python, C, C++, Pascal and JavaScript.
CompletionResult genericGlobal(const QString& text, int caret, bool force, const GenericTables& tables,
                               const QList<DartSymDecl>& decls, const QStringList& jsFunctions = {},
                               const QStringList& jsVariables = {});

CompletionResult completeDart(const DartDocument& doc, const CompletionContext& context, int caret);
CompletionResult completePython(const CompletionContext& context, int caret, const QList<DartSymDecl>& decls);
CompletionResult completeC(const CompletionContext& context, int caret, const QList<DartSymDecl>& decls, bool cpp);
CompletionResult completePascal(const CompletionContext& context, int caret, const QList<DartSymDecl>& decls);
CompletionResult completeJavaScript(const CompletionContext& context, int caret);

}  // namespace completion
