/*
 * Answers editor queries about a caret position from the lists a language's index has filled. Most
 * queries go through symbolAt, which turns an offset into a declaration; hover, references, rename
 * and explanation then work from that declaration and its id. signatureAt takes another path,
 * through the tokens and bracket pairs. The queries only read the lists, and the pointers they
 * return point into them, so they hold only while the index lives and its lists stay unchanged.
 */
#include "services/intel/symbol_index.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// An opener without a partner stays open up to here.
constexpr int kUnclosedCallEnd = 1 << 30;

bool isOpener(const QString& t) {
  return t == QLatin1String("(") || t == QLatin1String("[") || t == QLatin1String("{");
}
bool isCloser(const QString& t) {
  return t == QLatin1String(")") || t == QLatin1String("]") || t == QLatin1String("}");
}

}  // namespace

QString DartSymParam::label() const {
  if (type.isEmpty() || type == QLatin1String("dynamic")) return name;
  return type + QLatin1Char(' ') + name;
}

// Mixes exactly the three fields that operator== compares, so equal signatures hash alike. A field
// added to one must be added to the other.
size_t qHash(const DartCallSig& sig, size_t seed) {
  QtPrivate::QHashCombine combine;
  seed = combine(seed, sig.decl.id);
  seed = combine(seed, sig.openParenOffset);
  seed = combine(seed, sig.activeParam);
  return seed;
}

// The id is taken from the size before appending, so it equals the position in decls_; symbolAt
// relies on this for its direct lookup.
int CodeSymbolIndex::addDecl(DartSymDecl decl) {
  decl.id = static_cast<int>(decls_.size());
  decls_.append(std::move(decl));
  return decls_.back().id;
}

void CodeSymbolIndex::addRef(const QString& name, int offset, int line, std::optional<int> declId) {
  refs_.append(DartSymRef{name, offset, static_cast<int>(name.size()), line, declId});
}

// Spans are half-open: a name at offset 4 with length 3 covers 4 to 6, and a caret at 7 is past
// it. The strict length comparison keeps the first entry on a tie.
const DartSymRef* CodeSymbolIndex::refAt(int offset) const {
  const DartSymRef* best = nullptr;
  for (const DartSymRef& r : refs_) {
    if (r.offset <= offset && offset < r.offset + r.length && (!best || r.length > best->length)) best = &r;
  }
  return best;
}

const DartSymDecl* CodeSymbolIndex::definitionAt(int offset) const {
  const DartSymDecl* best = nullptr;
  for (const DartSymDecl& d : decls_) {
    if (d.offset <= offset && offset < d.offset + d.length && (!best || d.length > best->length)) best = &d;
  }
  return best;
}

// An occurrence that resolves to nothing, or to an id not in the list, falls through to
// definitionAt.
const DartSymDecl* CodeSymbolIndex::symbolAt(int offset) const {
  if (const DartSymRef* r = refAt(offset); r && r->declId) {
    const int id = *r->declId;
    // Direct lookup by position; the id check guards against a list whose positions and ids
    // differ, for which the loop below searches.
    if (id >= 0 && id < decls_.size() && decls_[id].id == id) return &decls_[id];
    for (const DartSymDecl& d : decls_)
      if (d.id == id) return &d;
  }
  return definitionAt(offset);
}

QList<DartSymRef> CodeSymbolIndex::referencesAt(int offset) const {
  QList<DartSymRef> out;
  const DartSymDecl* d = symbolAt(offset);
  if (!d) return out;
  // The declaration is added by hand, so an occurrence recorded at its own offset is skipped below
  // to avoid listing it twice.
  out.append(DartSymRef{d->name, d->offset, d->length, d->line, d->id});
  for (const DartSymRef& r : refs_)
    if (r.declId == d->id && r.offset != d->offset) out.append(r);
  std::stable_sort(out.begin(), out.end(), [](const DartSymRef& a, const DartSymRef& b) { return a.offset < b.offset; });
  return out;
}

// For "f(g(1), 2)" with the caret at 8, the bracket of g closes at 5 and is passed over, while
// that of f closes at 9 and is chosen. One comma is then counted at depth 0, which gives argument
// 1.
std::optional<DartCallSig> CodeSymbolIndex::signatureAt(int offset) const {
  // The innermost "(" before the caret whose ")" is at or after it.
  int open = -1;
  // Stopping at the first token at or after the caret needs tokens_ in offset order. Later matches
  // overwrite earlier ones, which leaves the innermost call.
  for (int i = 0; i < tokens_.size() && tokens_[i].offset < offset; ++i) {
    if (tokens_[i].text != QLatin1String("(")) continue;
    const auto partner = bracketPairs_.constFind(i);
    const int closeAt = partner == bracketPairs_.cend() ? kUnclosedCallEnd : tokens_[*partner].offset;
    if (closeAt >= offset) open = i;
  }
  // An opener at token 0 has no token before it that could name a callee, so 0 is refused along
  // with -1.
  if (open <= 0) return std::nullopt;
  const IndexToken& callee = tokens_[open - 1];
  if (!callee.isIdent || isKeyword(callee.text)) return std::nullopt;

  const DartSymDecl* decl = nullptr;
  for (const DartSymRef& r : refs_) {
    if (r.offset == callee.offset && r.declId) {
      for (const DartSymDecl& d : decls_)
        if (d.id == *r.declId) decl = &d;
      break;
    }
  }
  if (!decl || !acceptsCallKind(decl->kind)) return std::nullopt;

  int depth = 0;
  int count = 0;
  for (int i = open + 1; i < tokens_.size(); ++i) {
    const IndexToken& t = tokens_[i];
    if (isOpener(t.text)) {
      ++depth;
    } else if (isCloser(t.text)) {
      if (depth == 0) break;
      --depth;
    } else {
      if (depth == 0 && t.text == QLatin1String(",")) ++count;
      if (t.offset >= offset) break;
    }
  }
  return DartCallSig{*decl, tokens_[open].offset, count};
}

std::optional<DartHoverInfo> CodeSymbolIndex::hoverAt(int offset) const {
  const DartSymDecl* d = symbolAt(offset);
  if (!d) return std::nullopt;
  return DartHoverInfo{*d, d->signature.isEmpty() ? d->name : d->signature, d->doc, d->line + 1};
}

// The new name is trimmed first and must be ASCII letters, digits and underscores, not starting
// with a digit: " total " is taken as "total", "2x" is refused.
std::optional<QString> CodeSymbolIndex::renameAt(int offset, const QString& newName) const {
  const DartSymDecl* d = symbolAt(offset);
  if (!d) return std::nullopt;
  const QString n = newName.trimmed();
  static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (n.isEmpty() || !identifier.match(n).hasMatch() || n == d->name) return std::nullopt;
  // Renaming to a keyword would break every occurrence at once.
  if (isKeyword(n)) return std::nullopt;

  QList<std::pair<int, int>> spans{{d->offset, d->length}};
  for (const DartSymRef& r : refs_)
    if (r.declId == d->id) spans.append({r.offset, r.length});
  // Replacing from the end backwards keeps the offsets still to come valid when the new name has
  // another length. Renaming a to xy in "a = a" replaces at 4, then at 0. Sorting also puts equal
  // spans side by side, so unique drops a declaration that is recorded as an occurrence too.
  std::sort(spans.begin(), spans.end(), [](const auto& a, const auto& b) { return a > b; });
  spans.erase(std::unique(spans.begin(), spans.end()), spans.end());
  QString out = text_;
  for (const auto& [start, length] : spans) {
    if (start < 0 || start + length > out.size()) continue;
    out.replace(start, length, n);
  }
  return out;
}

// The line is shown 1-based, and the signature is left out when it would only repeat the name. The
// count covers entries of refs_ alone and is shown from 2 upwards.
QString CodeSymbolIndex::explainAt(int offset) const {
  const DartSymDecl* d = symbolAt(offset);
  if (!d) return QStringLiteral("Simbol tidak dikenali pada posisi ini.");
  const auto count = std::count_if(refs_.cbegin(), refs_.cend(), [&](const DartSymRef& r) { return r.declId == d->id; });
  QString out = kindSentence(d->kind) + QStringLiteral(" `") + d->name + QStringLiteral("` dideklarasikan di baris ") +
                QString::number(d->line + 1) + QStringLiteral(".\n");
  if (!d->signature.isEmpty() && d->signature != d->name)
    out += QStringLiteral("Tanda tangan: `") + d->signature + QStringLiteral("`\n");
  if (count > 1) out += QStringLiteral("Dipakai ") + QString::number(count) + QStringLiteral(" kali di file ini.\n");
  if (explainsDoc() && d->doc && !d->doc->trimmed().isEmpty())
    out += QStringLiteral("Dokumentasi: ") + d->doc->trimmed() + QLatin1Char('\n');
  return out.trimmed();
}
