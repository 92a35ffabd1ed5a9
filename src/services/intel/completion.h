#pragma once
// The records that cross the completion boundary between the code editor and
// code intelligence, and the service the editor asks. The editor builds a
// CompletionContext when its popup is requested or refreshed, shows the
// result's items, and when one is picked replaces text[replaceStart, caret)
// by the item's insertion text and adds the libraries it names through
// addMissingImports.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The order matters (kind priority).
enum class SuggestionKind { keyword, snippet, member, import, type, variable, function, class_ };

struct CompletionItem {
  QString label;
  std::optional<QString> detail;
  SuggestionKind kind = SuggestionKind::variable;
  double score = 0;
  // Replaces text[replaceStart, caret); the label when absent. In snippets
  // "$0" marks where the caret goes.
  std::optional<QString> insertText;
  // Caret after insertion, from the start of the inserted text; absent means
  // after the whole inserted text.
  std::optional<int> caretOffset;
  QStringList imports;  // library URIs the item needs

  // Items are equal when their labels and kinds are.
  friend bool operator==(const CompletionItem& a, const CompletionItem& b) {
    return a.label == b.label && a.kind == b.kind;
  }
};

// A symbol declared in another file of the project.
struct ExternalSymbol {
  QString name;
  SuggestionKind kind = SuggestionKind::variable;  // function, class_ or variable
  std::optional<QString> detail;
  QString sourceFile;
  QStringList params;
};

struct CompletionContext {
  QString text;
  int caret = 0;
  QString language;  // "dart", "python", "c", "cpp", "pascal", "javascript" or "js"
  QList<ExternalSymbol> externalSymbols;
  bool force = false;  // an explicit request: answer even without a word before the caret
};

struct CompletionResult {
  QList<CompletionItem> items;  // ordered and capped
  int replaceStart = -1;        // where the word being completed begins; -1 when nothing is replaced
  bool isEmpty() const { return items.isEmpty(); }
};

// Completion for every language of the editor. Synchronous, on the caller's
// thread, never failing towards the caller.
class AutocompleteService {
 public:
  virtual ~AutocompleteService() = default;
  virtual CompletionResult complete(const CompletionContext& context) = 0;
  // The source with an import line for every URI not yet imported.
  virtual QString addMissingImports(const QString& source, const QStringList& uris) const = 0;
};
