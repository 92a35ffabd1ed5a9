#pragma once
// The symbol index of Python source text: one left-to-right pass over the
// tokens with indentation-based scopes, each name resolved when it is met.
// def and class headers, assignments (plain, annotated, tuple), for targets,
// with/except "as" targets, lambda parameters and comprehension targets
// declare names; every other identifier outside the keyword set is a use.
//
// A def or class scope covers its header line and every deeper-indented
// line; lines inside open brackets continue the line they started on.
// A value assigned on a line enters its scope only from the next line on,
// so in "x = x + 1" the right-hand x is the earlier x.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "services/intel/symbol_index.h"

using PySTok = IndexToken;

// Comments and blanks make no token; a string literal is one token, quotes
// and prefix included (r"...", b'...'); an f-string makes no token of its
// own, but the names in its "{...}" fields are tokens; numbers are runs of
// [0-9a-fA-FxX_.]; 13 two-character operators are formed.
QList<PySTok> pySTokenize(const QString& text);

// One byte per token naming the texts the checks look for, so that they can
// scan a file's tokens for candidates without reading every token record (a
// long file's tokens are many times the size of these bytes). The high bit,
// set only in an index's table, marks the first token of a logical line.
namespace pykind {
enum : std::uint8_t {
  other,
  openParen,
  closeParen,
  openBracket,
  closeBracket,
  openBrace,
  closeBrace,
  colon,
  assign,   // "="
  def,
  ret,      // "return"
  intWord,  // "int"
  floatWord,
  header,   // if elif else for while class try except finally with
  literal,  // starts with a quote or an ASCII digit, True, False
  keyword,  // the other words of pywords::isKeyword
  dot,
  plus,
  minus,
  star,
  slash,
  slashSlash,
  percent,
  starStar,
};
constexpr std::uint8_t lineStart = 0x80;
constexpr std::uint8_t mask = 0x7f;
std::uint8_t of(QStringView text);
inline bool isOpen(std::uint8_t k) { k &= mask; return k == openParen || k == openBracket || k == openBrace; }
inline bool isClose(std::uint8_t k) { k &= mask; return k == closeParen || k == closeBracket || k == closeBrace; }
}  // namespace pykind

// The kinds of a token list (without line starts).
std::vector<std::uint8_t> pySKinds(const QList<PySTok>& tokens);

// KindPartners' answers found through the kinds: the partner of each "(",
// "[" and "{", each kind paired on its own.
class PyKindPartners {
 public:
  explicit PyKindPartners(const std::vector<std::uint8_t>& kinds);
  std::optional<int> operator()(int i) const {
    if (i < 0 || i >= static_cast<int>(partner_.size()) || partner_[i] < 0) return std::nullopt;
    return partner_[i];
  }

 private:
  std::vector<int> partner_;
};

// The index just after the string literal whose opening quote is at start.
int pySSkipString(const QString& text, int start, int end);

// The number of leading blanks and tabs of every line ("\n"-separated;
// none for the empty line after a final "\n").
std::vector<int> pySIndents(const QString& text);
// The same, with the offset where each line starts put in starts, and in
// importLines the lines whose first character after the blanks and tabs is
// "i", "f" or other white space (the only ones that can be import lines).
std::vector<int> pySIndents(const QString& text, std::vector<int>* starts, std::vector<int>* importLines);

namespace pywords {
// The 49 keywords and common built-ins the Python tools pass over.
bool isKeyword(QStringView w);
// The same words, in the order spelling suggestions try them.
const QStringList& keywords();
}  // namespace pywords

class PySymbolIndex : public CodeSymbolIndex {
 public:
  static PySymbolIndex analyze(const QString& text);
  // The same; without bracket pairs, bracketPairs() stays empty (the Python
  // checks never ask for it, and a long file's table costs them time).
  static PySymbolIndex analyze(const QString& text, bool withBracketPairs);

  bool isKeyword(const QString& word) const override { return pywords::isKeyword(word); }

  // The scope a declaration was entered in (0 is the module); -1 for none.
  int scopeOf(int declId) const { return declId >= 0 && declId < static_cast<int>(declScope_.size()) ? declScope_[declId] : -1; }
  // Declared directly in a class body (a class attribute).
  bool inClassBody(int declId) const { return declId >= 0 && declId < static_cast<int>(inClass_.size()) && inClass_[declId]; }
  // The first physical line of the logical line a line belongs to (lines
  // inside open brackets or after a backslash continue an earlier one), and
  // that logical line's indentation.
  int logicalLineOf(int line) const {
    return line >= 0 && line < static_cast<int>(lineLogical_.size()) ? lineLogical_[line] : line;
  }
  int logicalIndentOf(int line) const {
    return line >= 0 && line < static_cast<int>(lineIndent_.size()) ? lineIndent_[line] : 0;
  }
  // pySIndents of the text: every physical line's own indentation.
  const std::vector<int>& lineIndents() const { return physicalIndent_; }
  // pykind of every token, with the first token of each logical line marked.
  const std::vector<std::uint8_t>& tokenKinds() const { return kinds_; }
  // The offset where every physical line starts (as many as lineIndents()).
  const std::vector<int>& lineStarts() const { return lineStarts_; }
  // The lines pySIndents names as possible import lines.
  const std::vector<int>& importLines() const { return importLines_; }
  // Whether a reference other than the declaration's own (one at another
  // offset) resolves to the declaration.
  bool readElsewhere(int declId) const {
    return declId >= 0 && declId < static_cast<int>(readElsewhere_.size()) && readElsewhere_[declId];
  }
  // The references that resolve to no declaration, as indexes into refs().
  const std::vector<int>& unresolvedRefs() const { return unresolved_; }

 protected:
  QString kindSentence(DartSymKind kind) const override;

 private:
  friend class PyIndexBuilder;
  std::vector<int> declScope_;
  std::vector<bool> inClass_;
  std::vector<int> lineLogical_;
  std::vector<int> lineIndent_;
  std::vector<int> physicalIndent_;
  std::vector<std::uint8_t> kinds_;
  std::vector<int> lineStarts_;
  std::vector<int> importLines_;
  std::vector<int> unresolved_;
  std::vector<bool> readElsewhere_;
};
