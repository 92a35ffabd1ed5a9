/*
 * Runs the lexer and then the parser over a private copy of the source, and answers queries on the
 * result. Both stages fill one heap-allocated unit, whose interned names and text results are
 * views rather than copies, so they must not outlive it. Names go through a hash table that gives
 * equal spellings the same id, so ids can be compared instead of text. Position queries are binary
 * searches, which rely on line starts and tokens being in ascending source order.
 */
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
      // Steps over the "\n" of a "\r\n" pair so that it counts as one break: "a\r\nb" gives starts
      // 0 and 3.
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

ParsedUnit::~ParsedUnit() { recycleTokenVector(std::move(tokens_)); }

bool ParsedUnit::hasErrors() const {
  return std::any_of(diagnostics_.begin(), diagnostics_.end(),
                     [](const SyntaxDiagnostic& d) { return d.severity == Severity::Error; });
}

QStringView ParsedUnit::text(int offset, int length) const {
  const int n = static_cast<int>(source_.size());
  if (offset < 0) offset = 0;
  if (offset > n) offset = n;
  if (length < 0) length = 0;
  // Compares with the room left instead of adding offset and length, which could overflow for a
  // huge length.
  if (length > n - offset) length = n - offset;
  return QStringView(source_).mid(offset, length);
}

QStringView ParsedUnit::name(const Identifier* id) const { return id ? names_[id->name] : QStringView(); }

namespace {

std::uint32_t hashName(QStringView name) {
  std::uint32_t h = 2166136261u;  // FNV-1a over UTF-16 units
  for (QChar c : name) h = (h ^ c.unicode()) * 16777619u;
  return h;
}

}  // namespace

std::optional<NameId> ParsedUnit::findName(QStringView name) const {
  if (nameSlots_.empty()) return std::nullopt;
  const std::size_t mask = nameSlots_.size() - 1;
  // Linear probing ends because the table is never full. The mask works as a modulo only while the
  // table size is a power of two.
  for (std::size_t i = hashName(name) & mask;; i = (i + 1) & mask) {
    const std::uint32_t slot = nameSlots_[i];
    if (slot == 0) return std::nullopt;
    if (names_[slot - 1] == name) return slot - 1;
  }
}

NameId ParsedUnit::internName(QStringView name) {
  // Also true for the empty table, so the first call allocates 256 slots before the mask below is
  // computed. The 129th name doubles them to 512.
  if (names_.size() * 2 >= nameSlots_.size()) {  // keep the table at most half full
    std::vector<std::uint32_t> table(nameSlots_.empty() ? 256 : nameSlots_.size() * 2, 0);
    const std::size_t mask = table.size() - 1;
    for (std::size_t id = 0; id < names_.size(); ++id) {
      // Stored names are distinct, so rehashing looks only for a free slot and compares no text.
      std::size_t i = hashName(names_[id]) & mask;
      while (table[i] != 0) i = (i + 1) & mask;
      table[i] = static_cast<std::uint32_t>(id + 1);
    }
    nameSlots_ = std::move(table);
  }
  const std::size_t mask = nameSlots_.size() - 1;
  std::size_t i = hashName(name) & mask;
  for (;; i = (i + 1) & mask) {
    const std::uint32_t slot = nameSlots_[i];
    if (slot == 0) break;
    if (names_[slot - 1] == name) return slot - 1;
  }
  const NameId id = static_cast<NameId>(names_.size());
  names_.push_back(name);
  // The probe above stopped at this free slot. The id is stored plus one because 0 marks a free
  // slot.
  nameSlots_[i] = id + 1;
  return id;
}

// The view points into cooked_, so appending to that string can invalidate it.
QStringView ParsedUnit::chunkText(const StringChunk* c) const {
  return QStringView(cooked_).mid(c->cookedStart, c->cookedLength);
}

std::optional<QString> ParsedUnit::stringValue(const StringLiteral* s) const {
  if (s == nullptr) return std::nullopt;
  QString value;
  for (const Node* p : s->parts) {
    const StringChunk* c = p->as<StringChunk>();
    // Any part that is not plain text makes the whole value unknown.
    if (c == nullptr) return std::nullopt;
    value += chunkText(c);
  }
  return value;
}

int ParsedUnit::tokenAt(int offset) const {
  // A token's end is exclusive: for tokens [0,3) and [4,6), offsets 3 and 4 both give the second.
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
  // Views the unit's own copy, not the argument, so names taken from it stay valid after the
  // caller's string is gone.
  const QStringView text(u->source_);
  LexOutput lex;
  lexDart(text, lex);
  u->tokens_ = std::move(lex.tokens);
  u->comments_ = std::move(lex.comments);
  u->diagnostics_ = std::move(lex.diagnostics);
  u->lines_ = LineTable(text);
  Parser parser(*u);
  parser.run();
  // Stable, so diagnostics at the same offset keep the order in which they were added.
  std::stable_sort(u->diagnostics_.begin(), u->diagnostics_.end(),
                   [](const SyntaxDiagnostic& a, const SyntaxDiagnostic& b) { return a.offset < b.offset; });
  return u;
}

}  // namespace dart
