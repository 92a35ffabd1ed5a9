#include "services/dart/dart_unit.h"

#include <algorithm>

#include "services/dart/dart_lexer.h"
#include "services/dart/dart_parser_p.h"

namespace dart {

// ---- LineTable -------------------------------------------------------------------

LineTable::LineTable(QStringView text) {
  const qsizetype n = text.size();
  const QChar* s = text.data();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = s[i].unicode();
    if (c == '\n') {
      starts_.push_back(static_cast<int>(i + 1));
    } else if (c == '\r') {
      if (i + 1 < n && s[i + 1] == u'\n') ++i;
      starts_.push_back(static_cast<int>(i + 1));
    }
  }
}

int LineTable::lineOf(int offset) const {
  auto it = std::upper_bound(starts_.begin(), starts_.end(), offset);
  return static_cast<int>(it - starts_.begin());
}

int LineTable::columnOf(int offset) const { return offset - lineStart(lineOf(offset)) + 1; }

int LineTable::lineStart(int line) const {
  if (line < 1) line = 1;
  if (line > lineCount()) line = lineCount();
  return starts_[static_cast<std::size_t>(line - 1)];
}

// ---- ParsedUnit ------------------------------------------------------------------

bool ParsedUnit::hasErrors() const {
  return std::any_of(diagnostics_.begin(), diagnostics_.end(),
                     [](const SyntaxDiagnostic& d) { return d.severity == Severity::Error; });
}

QStringView ParsedUnit::text(int offset, int length) const {
  const int n = static_cast<int>(source_.size());
  if (offset < 0) offset = 0;
  if (offset > n) offset = n;
  if (length < 0) length = 0;
  if (length > n - offset) length = n - offset;
  return QStringView(source_).mid(offset, length);
}

QStringView ParsedUnit::name(const Identifier* id) const { return id ? names_[id->name] : QStringView(); }

std::optional<NameId> ParsedUnit::findName(QStringView name) const {
  auto it = nameIndex_.constFind(name);
  if (it == nameIndex_.constEnd()) return std::nullopt;
  return it.value();
}

QStringView ParsedUnit::chunkText(const StringChunk* c) const {
  return QStringView(cooked_).mid(c->cookedStart, c->cookedLength);
}

std::optional<QString> ParsedUnit::stringValue(const StringLiteral* s) const {
  if (s == nullptr) return std::nullopt;
  QString value;
  for (const Node* p : s->parts) {
    const StringChunk* c = p->as<StringChunk>();
    if (c == nullptr) return std::nullopt;
    value += chunkText(c);
  }
  return value;
}

int ParsedUnit::tokenAt(int offset) const {
  auto it = std::lower_bound(tokens_.begin(), tokens_.end(), offset,
                             [](const Token& t, int off) { return t.end() <= off; });
  if (it == tokens_.end()) return static_cast<int>(tokens_.size()) - 1;
  return static_cast<int>(it - tokens_.begin());
}

int ParsedUnit::firstToken(const Node* n) const {
  if (n == nullptr || n->length == 0) return -1;
  auto it = std::lower_bound(tokens_.begin(), tokens_.end(), n->offset,
                             [](const Token& t, int off) { return t.offset < off; });
  if (it == tokens_.end() || it->offset >= n->end()) return -1;
  return static_cast<int>(it - tokens_.begin());
}

int ParsedUnit::lastToken(const Node* n) const {
  if (n == nullptr || n->length == 0) return -1;
  auto it = std::upper_bound(tokens_.begin(), tokens_.end(), n->end(),
                             [](int end, const Token& t) { return end < t.end(); });
  if (it == tokens_.begin()) return -1;
  --it;
  if (it->offset < n->offset || it->kind == Tok::Eof) return -1;
  return static_cast<int>(it - tokens_.begin());
}

std::unique_ptr<ParsedUnit> parseUnit(const QString& source) {
  std::unique_ptr<ParsedUnit> u(new ParsedUnit());
  u->source_ = source;
  const QStringView text(u->source_);
  LexOutput lex;
  lexDart(text, lex);
  u->tokens_ = std::move(lex.tokens);
  u->comments_ = std::move(lex.comments);
  u->diagnostics_ = std::move(lex.diagnostics);
  u->lines_ = LineTable(text);
  Parser parser(*u);
  parser.run();
  std::stable_sort(u->diagnostics_.begin(), u->diagnostics_.end(),
                   [](const SyntaxDiagnostic& a, const SyntaxDiagnostic& b) { return a.offset < b.offset; });
  return u;
}

}  // namespace dart
