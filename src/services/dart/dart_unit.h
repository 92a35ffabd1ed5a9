#pragma once
// The Dart front end's entry point: parse a source text into a ParsedUnit.
//
//   std::unique_ptr<dart::ParsedUnit> u = dart::parseUnit(text);
//   for (const dart::Declaration* d : u->root()->declarations) ...
//   for (const dart::SyntaxDiagnostic& e : u->diagnostics()) ...
//
// A ParsedUnit owns everything: the source text, the tokens and comments, the
// line table, the syntax tree (dart_ast.h) and the syntax diagnostics
// (dart_diagnostics.h). Parsing never fails and never throws: broken code
// gives diagnostics and a tree built around the damage.

#include <QString>
#include <QStringView>
#include <memory>
#include <optional>
#include <vector>

#include "services/dart/dart_arena.h"
#include "services/dart/dart_ast.h"
#include "services/dart/dart_diagnostics.h"
#include "services/dart/dart_token.h"

namespace dart {

// Offsets to lines and columns. A line ends at "\n", "\r\n" or a lone "\r".
class LineTable {
 public:
  LineTable() = default;
  explicit LineTable(QStringView text);

  int lineCount() const { return static_cast<int>(starts_.size()); }
  // 1-based line of a UTF-16 offset; offsets past the end give the last line.
  int lineOf(int offset) const;
  // 1-based column (UTF-16 units) of an offset on its line.
  int columnOf(int offset) const;
  // Offset at which a 1-based line begins (clamped to the existing lines).
  int lineStart(int line) const;

 private:
  std::vector<int> starts_{0};
};

class ParsedUnit {
 public:
  ~ParsedUnit();
  ParsedUnit(const ParsedUnit&) = delete;
  ParsedUnit& operator=(const ParsedUnit&) = delete;

  const QString& source() const { return source_; }
  const CompilationUnit* root() const { return root_; }
  const std::vector<Token>& tokens() const { return tokens_; }  // ends with an Eof token
  const std::vector<Comment>& comments() const { return comments_; }
  const LineTable& lines() const { return lines_; }
  const std::vector<SyntaxDiagnostic>& diagnostics() const { return diagnostics_; }
  bool hasErrors() const;

  QStringView text(int offset, int length) const;
  QStringView text(const Node* n) const { return n ? text(n->offset, n->length) : QStringView(); }
  QStringView text(const Token& t) const { return text(t.offset, t.length); }
  int lineOf(int offset) const { return lines_.lineOf(offset); }
  int lineOf(const Node* n) const { return lines_.lineOf(n->offset); }

  // Names.
  QStringView name(NameId id) const { return names_[id]; }
  QStringView name(const Identifier* id) const;  // empty for null
  int nameCount() const { return static_cast<int>(names_.size()); }
  // Id of a name in this unit, or nullopt when the unit never uses it.
  std::optional<NameId> findName(QStringView name) const;

  // String values.
  QStringView chunkText(const StringChunk* c) const;
  // The literal's value when it has no interpolation.
  std::optional<QString> stringValue(const StringLiteral* s) const;

  // Tokens of a node: the first token starting at or after its offset and
  // the last one ending at or before its end (-1 for an empty node).
  int firstToken(const Node* n) const;
  int lastToken(const Node* n) const;
  // Index of the token that covers or follows an offset.
  int tokenAt(int offset) const;

  // Memory held by the tree (for the benchmarks and the fuzz target).
  std::size_t arenaBytes() const { return arena_.bytesReserved(); }

 private:
  friend class Parser;
  friend std::unique_ptr<ParsedUnit> parseUnit(const QString& source);
  ParsedUnit() = default;

  QString source_;
  Arena arena_;
  CompilationUnit* root_ = nullptr;
  std::vector<Token> tokens_;
  std::vector<Comment> comments_;
  LineTable lines_;
  std::vector<SyntaxDiagnostic> diagnostics_;
  std::vector<QStringView> names_;  // views into source_ or static operator texts
  std::vector<std::uint32_t> nameSlots_;  // open-addressing index into names_: id + 1, 0 = free
  NameId internName(QStringView name);
  QString cooked_;                  // string chunk values
};

std::unique_ptr<ParsedUnit> parseUnit(const QString& source);

}  // namespace dart
