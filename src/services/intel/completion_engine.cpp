/*
 * Turns the text before the caret into ranked completion items and keeps each language family's
 * last analysis for reuse. A request enters through the service, reaches the one shared engine,
 * refreshes that family's cached text and analysis when the text differs, and goes on to the
 * family's own completion function. The generic path scores declarations, table words and snippets
 * against the typed word, then filters, sorts and caps them. A cached text and its analysis
 * describe each other, so they must be replaced together.
 */
#include <QHash>
#include <algorithm>

#include "services/intel/c_symbol_index.h"
#include "services/intel/completion_p.h"
#include "services/intel/dart_editing.h"
#include "services/intel/pascal_symbol_index.h"
#include "services/intel/py_symbol_index.h"

namespace completion {

// Tests run from strongest to weakest, so the first hit decides. An empty query is a prefix of
// everything and gives 1.5 to each non-empty candidate, which is how a forced request lists them
// all. For a subsequence, "pnt" against "print" matches p, then n and t side by side: the longest
// run is 2 and the score 0.8.
double scoreFor(const QString& queryIn, const QString& candidateIn) {
  const QString q = queryIn.toLower(), c = candidateIn.toLower();
  if (c == q) return 2.0;
  if (c.startsWith(q)) return 1.5;
  if (c.contains(q)) return 1.0;
  qsizetype p = 0;
  int run = 0, longest = 0;
  for (qsizetype k = 0; k < c.size() && p < q.size(); ++k) {
    if (c[k] == q[p]) {
      ++p;
      longest = std::max(longest, ++run);
    } else {
      // A miss ends the run but keeps the place in the query, so gaps are allowed.
      run = 0;
    }
  }
  return p == q.size() ? 0.6 + 0.1 * longest : 0.0;
}

bool isWordChar(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}

// The caret must lie within 0 and the text's length, since the scan reads the character just
// before it. In "x = fo" with the caret at 6 the result is "fo" and 4; with no word there, the
// start equals the caret.
std::pair<QString, int> wordBefore(const QString& text, int caret) {
  int start = caret;
  while (start > 0 && isWordChar(text[start - 1])) --start;
  return {text.mid(start, caret - start), start};
}

CompletionResult buildMemberItems(const QStringList& members, const QString& typed, int dotOffset,
                                  const std::optional<QString>& detail) {
  CompletionResult r;
  for (const QString& m : members) {
    // With nothing typed all members tie at 1.0, and the stable sort then keeps them in the order
    // the caller gave.
    const double score = typed.isEmpty() ? 1.0 : scoreFor(typed, m);
    if (score <= 0) continue;
    CompletionItem item;
    item.label = m;
    item.insertText = m;
    item.detail = detail;
    item.kind = SuggestionKind::member;
    item.score = score;
    // Puts the caret just inside the parentheses: "add()" has "(" at 3, so the offset is 4.
    if (m.endsWith(QLatin1String(")"))) item.caretOffset = static_cast<int>(m.indexOf(QLatin1Char('('))) + 1;
    r.items.append(item);
  }
  orderByScore(r.items, 20);
  r.replaceStart = dotOffset + 1;
  return r;
}

// The offset is where the marker begins, so it stays right once "$0" is taken out of the text.
int snippetCaret(const QString& body) {
  const qsizetype at = body.indexOf(QLatin1String("$0"));
  return static_cast<int>(at < 0 ? body.size() : at);
}

namespace {
// Lower ranks come first among equal scores. The ranks are spelled out here and differ from the
// order in which the enum declares its kinds.
int kindPriority(SuggestionKind k) {
  switch (k) {
    case SuggestionKind::variable: return 0;
    case SuggestionKind::function: return 1;
    case SuggestionKind::class_: return 2;
    case SuggestionKind::import: return 3;
    case SuggestionKind::type: return 4;
    case SuggestionKind::keyword: return 5;
    case SuggestionKind::snippet: return 6;
    case SuggestionKind::member: return 7;
  }
  return 8;
}
}  // namespace

void finishGlobal(QList<CompletionItem>& items, bool generic, int cap) {
  QSet<QString> snippetLabels;
  // All snippet labels are gathered before anything is removed, because a snippet may stand after
  // the item it displaces.
  for (const CompletionItem& i : items)
    if (i.kind == SuggestionKind::snippet) snippetLabels.insert(i.label);
  items.erase(std::remove_if(items.begin(), items.end(),
                             [&](const CompletionItem& i) {
                               if (i.kind == SuggestionKind::snippet) return false;
                               if (snippetLabels.contains(i.label)) return true;
                               // In generic mode a function item such as "print()" survives beside
                               // a snippet named "print"; only an exact label match removes it.
                               if (!generic || i.kind == SuggestionKind::function) return false;
                               QString bare = i.label;
                               bare.remove(QStringLiteral("()"));
                               return snippetLabels.contains(bare);
                             }),
              items.end());
  std::stable_sort(items.begin(), items.end(), [](const CompletionItem& a, const CompletionItem& b) {
    if (a.score != b.score) return a.score > b.score;
    const int ka = kindPriority(a.kind), kb = kindPriority(b.kind);
    if (ka != kb) return ka < kb;
    return a.label < b.label;
  });
  // Capping comes after the sort, so the items cut off are the lowest ranked.
  if (items.size() > cap) items.resize(cap);
}

void orderByScore(QList<CompletionItem>& items, int cap) {
  std::stable_sort(items.begin(), items.end(), [](const CompletionItem& a, const CompletionItem& b) { return a.score > b.score; });
  if (items.size() > cap) items.resize(cap);
}

CompletionResult genericGlobal(const QString& text, int caret, bool force, const GenericTables& t,
                               const QList<DartSymDecl>& decls, const QStringList& jsFunctions,
                               const QStringList& jsVariables) {
  // Plain variables, not a structured binding: the lambdas below use the
  // word, and clang before 16 cannot capture a binding.
  const std::pair<QString, int> before = wordBefore(text, caret);
  // Both names refer to or copy from the pair above, which has to live as long as the lambda that
  // uses the word.
  const QString& word = before.first;
  const int start = before.second;
  if (word.isEmpty() && !force) return {};
  QList<CompletionItem> items;
  // The match text is apart from the label so that "()" does not lower the score: typing "print"
  // scores 2.0 against "print" but 1.5 against "print()".
  auto add = [&](const QString& label, const QString& match, std::optional<QString> detail, SuggestionKind kind,
                 const QString& insert, std::optional<int> caretOffset) {
    const double score = scoreFor(word, match);
    if (score <= 0) return;
    CompletionItem i;
    i.label = label;
    i.detail = std::move(detail);
    i.kind = kind;
    i.score = score;
    i.insertText = insert;
    i.caretOffset = caretOffset;
    items.append(i);
  };
  for (const DartSymDecl& d : decls) {
    switch (d.kind) {
      case DartSymKind::function:
      case DartSymKind::method: {
        QStringList names;
        for (const DartSymParam& p : d.params) names << p.name;
        // The parameter names are inserted as placeholders: "area" with w and h gives "area(w, h)"
        // and a caret offset of 5, right after the parenthesis.
        const QString insert = names.isEmpty() ? QString(d.name + QStringLiteral("()"))
                                               : QString(d.name + QLatin1Char('(') + names.join(QStringLiteral(", ")) + QLatin1Char(')'));
        add(d.name + QStringLiteral("()"), d.name, d.signature.isEmpty() ? QStringLiteral("function") : d.signature,
            SuggestionKind::function, insert, static_cast<int>(d.name.size()) + 1);
        break;
      }
      case DartSymKind::klass: add(d.name, d.name, QStringLiteral("kelas"), SuggestionKind::class_, d.name, std::nullopt); break;
      case DartSymKind::cStruct: add(d.name, d.name, QStringLiteral("struct"), SuggestionKind::type, d.name, std::nullopt); break;
      case DartSymKind::cUnion: add(d.name, d.name, QStringLiteral("union"), SuggestionKind::type, d.name, std::nullopt); break;
      case DartSymKind::cEnum: add(d.name, d.name, QStringLiteral("enum"), SuggestionKind::type, d.name, std::nullopt); break;
      case DartSymKind::cTypedef: add(d.name, d.name, QStringLiteral("typedef"), SuggestionKind::type, d.name, std::nullopt); break;
      default:
        add(d.name, d.name, d.signature.isEmpty() ? std::nullopt : std::optional<QString>(d.signature), SuggestionKind::variable,
            d.name, std::nullopt);
    }
  }
  for (const QString& f : jsFunctions)
    add(f + QStringLiteral("()"), f, QStringLiteral("function"), SuggestionKind::function, f + QStringLiteral("()"),
        static_cast<int>(f.size()) + 1);
  for (const QString& v : jsVariables) add(v, v, std::nullopt, SuggestionKind::variable, v, std::nullopt);
  for (const QString& b : t.builtins) {
    const bool call = b.endsWith(QLatin1String("()"));
    const QString bare = call ? b.chopped(2) : b;
    add(b, bare, QStringLiteral("built-in"), SuggestionKind::function, b,
        call ? std::optional<int>(static_cast<int>(bare.size()) + 1) : std::nullopt);
  }
  for (const QString& k : t.keywords) add(k, k, QStringLiteral("keyword"), SuggestionKind::keyword, k, std::nullopt);
  // Snippets are built here instead of through the lambda because they also carry imports and take
  // their caret from the "$0" marker.
  for (const Snippet& s : t.snippets) {
    const double score = scoreFor(word, s.key);
    if (score <= 0) continue;
    CompletionItem i;
    i.label = s.key;
    i.detail = s.detail;
    i.kind = SuggestionKind::snippet;
    i.score = score;
    i.insertText = s.body;
    i.caretOffset = snippetCaret(s.body);
    i.imports = s.imports;
    items.append(i);
  }
  finishGlobal(items, true);
  CompletionResult r;
  r.items = items;
  r.replaceStart = start;
  return r;
}

}  // namespace completion

// Each text is the one its neighbouring analysis was made from. C and C++ share a slot, so
// changing between them on the same text analyses nothing again.
struct CompletionEngine::Caches {
  DartDocumentAnalyzer analyzer;
  QString dartText;
  DartDocument dartDoc;
  QString pyText, cText, pascalText;
  QList<DartSymDecl> pyDecls, cDecls, pascalDecls;
};

CompletionEngine::CompletionEngine() : caches_(std::make_unique<Caches>()) {}
// Defined here, where Caches is a complete type, as the unique_ptr needs that to delete it.
CompletionEngine::~CompletionEngine() = default;

CompletionResult CompletionEngine::complete(const CompletionContext& ctx) {
  using namespace completion;
  // The clamped value is passed on beside the context; the per-language functions should index
  // with it, as the context still holds the raw caret.
  const int caret = std::clamp(ctx.caret, 0, static_cast<int>(ctx.text.size()));
  Caches& c = *caches_;
  const QString& lang = ctx.language;
  if (lang == QLatin1String("python")) {
    // A null and an empty string compare equal in Qt, so the null test makes the first request on
    // an empty document run its analysis.
    if (ctx.text != c.pyText || c.pyText.isNull()) {
      c.pyText = ctx.text;
      c.pyDecls = PySymbolIndex::analyze(ctx.text).decls();
      ++analyses_;
    }
    return completePython(ctx, caret, c.pyDecls);
  }
  if (lang == QLatin1String("c") || lang == QLatin1String("cpp")) {
    if (ctx.text != c.cText || c.cText.isNull()) {
      c.cText = ctx.text;
      c.cDecls = CSymbolIndex::analyze(ctx.text).decls();
      ++analyses_;
    }
    return completeC(ctx, caret, c.cDecls, lang == QLatin1String("cpp"));
  }
  if (lang == QLatin1String("pascal")) {
    if (ctx.text != c.pascalText || c.pascalText.isNull()) {
      c.pascalText = ctx.text;
      c.pascalDecls = PascalSymbolIndex::analyze(ctx.text).decls();
      ++analyses_;
    }
    return completePascal(ctx, caret, c.pascalDecls);
  }
  if (lang == QLatin1String("javascript") || lang == QLatin1String("js")) return completeJavaScript(ctx, caret);
  if (lang == QLatin1String("dart")) {
    if (ctx.text != c.dartText) {
      // The old text, the new text and the old document go in together, so the stored text may
      // only be overwritten after this call.
      c.dartDoc = c.analyzer.analyzeIncremental(c.dartText, ctx.text, c.dartDoc);
      c.dartText = ctx.text;
      ++analyses_;
    }
    return completeDart(c.dartDoc, ctx, caret);
  }
  return {};
}

CompletionResult AutocompleteService::complete(const CompletionContext& context) { return engine().complete(context); }

QString AutocompleteService::addMissingImports(const QString& source, const QStringList& uris) const {
  return dartAddMissingImports(source, uris);
}

// One instance serves all editors, so requests must run one at a time. Two editors alternating
// between different texts of one family cause a new analysis at each change.
CompletionEngine& AutocompleteService::engine() {
  static CompletionEngine shared;
  return shared;
}
