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
#include <memory>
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

// The engine behind completion: per language family it keeps the last text
// and its analysis, so a request on an unchanged text analyses nothing;
// Dart's document is updated incrementally.
class CompletionEngine {
 public:
  CompletionEngine();
  ~CompletionEngine();
  CompletionEngine(const CompletionEngine&) = delete;
  CompletionEngine& operator=(const CompletionEngine&) = delete;

  CompletionResult complete(const CompletionContext& context);

  // How many times each family analysed a new text (tests, benchmarks).
  int analysisCount() const { return analyses_; }

 private:
  struct Caches;
  std::unique_ptr<Caches> caches_;
  int analyses_ = 0;
};

// Completion for every language of the editor. Synchronous, on the caller's
// thread, never failing towards the caller. The default implementation
// answers from the one engine all editors share.
class AutocompleteService {
 public:
  virtual ~AutocompleteService() = default;
  virtual CompletionResult complete(const CompletionContext& context);
  // The source with an import line for every URI not yet imported.
  virtual QString addMissingImports(const QString& source, const QStringList& uris) const;

  // The engine of the application, created on first use.
  static CompletionEngine& engine();
};

namespace completion {
// Match quality of candidate against what was typed (case ignored): 2.0
// equal, 1.5 prefix, 1.0 substring, 0.6 + 0.1 x longest run for a
// subsequence, 0 otherwise.
double scoreFor(const QString& query, const QString& candidate);
// ASCII letters, digits and "_".
bool isWordChar(QChar c);
// The word ending at the caret and where it starts.
std::pair<QString, int> wordBefore(const QString& text, int caret);
// Items for members after a dot: scored by what was typed after it, ordered,
// at most 20; replaceStart just after the dot.
CompletionResult buildMemberItems(const QStringList& members, const QString& typed, int dotOffset,
                                  const std::optional<QString>& detail);
}  // namespace completion
