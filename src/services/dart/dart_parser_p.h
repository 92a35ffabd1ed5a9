#pragma once
// The recovering recursive-descent parser (private to the front end).
//
// Recovery rules, in order of use:
// - A missing token is "inserted": reported on the previous token and not
//   consumed, so the next construct starts where it stands.
// - Lists inside a paired bracket that meet junk skip to the bracket's pair.
// - A statement or declaration that consumed nothing is reported and its
//   first token skipped (a whole bracket group when it is an opener).
// - No second error is reported before a token has been consumed since the
//   last one, and none on a token the lexer already reported: one mistake
//   gives one diagnostic.
// - Nesting deeper than kMaxNesting is reported once and the rest of the
//   innermost bracket group skipped.
//
// Files: dart_parser.cpp (infrastructure, unit, declarations),
// dart_parse_statements.cpp, dart_parse_expressions.cpp,
// dart_parse_types.cpp (types, parameters, patterns, lookahead).

#include <vector>

#include "services/dart/dart_unit.h"

namespace dart {

// The modifier bit of `var`, `final`, `const` or `late`; 0 for other tokens.
inline std::uint32_t variableWord(Tok k) {
  switch (k) {
    case Tok::KwVar: return kVar;
    case Tok::KwFinal: return kFinal;
    case Tok::KwConst: return kConst;
    case Tok::KwLate: return kLate;
    default: return 0;
  }
}

class Parser {
 public:
  explicit Parser(ParsedUnit& unit);
  void run();

 private:
  // ---- Tokens (dart_parser.cpp) --------------------------------------------
  // Clamped to the token list at both ends: a failed lookahead (-1) reads the first token, not before it.
  const Token& tok(int i) const { return toks_[static_cast<std::size_t>(i < 0 ? 0 : i < last_ ? i : last_)]; }
  const Token& cur() const { return toks_[static_cast<std::size_t>(pos_)]; }
  Tok kind() const { return toks_[static_cast<std::size_t>(pos_)].kind; }
  Tok peek(int ahead = 1) const { return tok(pos_ + ahead).kind; }
  bool at(Tok k) const { return kind() == k; }
  bool atEof() const { return kind() == Tok::Eof; }
  bool atIdentifier() const { return isIdentifierLike(kind()); }
  int advance();            // consumes the current token, returns its index
  bool accept(Tok k);       // consumes it when it is k
  bool expect(Tok k);       // consumes it, or reports it missing after the previous token
  int prevEnd() const;      // end offset of the last consumed token
  bool adjacent(int i) const;  // token i starts where token i-1 ends
  bool newlineBefore(int i) const { return tok(i).has(kNewlineBefore); }
  QStringView text(int i) const;
  void skipGroup();         // skips the current token, or its whole bracket group
  // Consumes the closer of the group opened at token `open`; when it is not
  // next, reports it missing and skips to that group's own closer.
  void closeGroup(int open, Tok closer);

  // ---- Diagnostics ------------------------------------------------------------
  void error(SyntaxCode code, int offset, int length, const QString& arg = {});
  void errorAt(SyntaxCode code, int tokenIndex, const QString& arg = {});
  void errorAfterPrevious(SyntaxCode code, const QString& arg = {});
  void expectedAfterPrevious(Tok k);
  bool lexerReported(int from, int to) const;  // a lexer diagnostic overlaps [from, to)
  void unclosed(int openerIndex);  // reports the `}` missing for an opener

  // ---- Nodes --------------------------------------------------------------------
  template <class T>
  T* make(int offset) {
    T* n = unit_.arena_.make<T>();
    n->offset = offset;
    return n;
  }
  // Ends a node at the last consumed token, and widens it to cover its
  // children: a node that consumed nothing, or whose first part is a
  // placeholder for something missing, still contains all its children.
  template <class T>
  T* finish(T* n) {
    const int e = prevEnd();
    if (!damaged_ && e >= n->offset) {
      n->length = e - n->offset;  // clean so far: no placeholder can stick out
    } else {
      spanChildren(n, e);
    }
    return n;
  }
  void spanChildren(Node* n, int end);
  template <class T>
  NodeList<T> takeList(std::size_t mark) {
    NodeList<T> list;
    const std::size_t n = scratch_.size() - mark;
    if (n > 0) {
      list.items = unit_.arena_.makeArray<T*>(n);
      for (std::size_t i = 0; i < n; ++i) list.items[i] = static_cast<T*>(scratch_[mark + i]);
      list.count = static_cast<std::int32_t>(n);
    }
    scratch_.resize(mark);
    return list;
  }
  std::size_t mark() const { return scratch_.size(); }
  void push(Node* n) { scratch_.push_back(n); }

  NameId intern(QStringView name);
  Identifier* identifierAt(int tokenIndex);  // consumes nothing
  Identifier* parseIdentifier();              // consumes an identifier or reports it missing
  NodeList<Identifier> parseIdentifiers(Tok separator);  // one or more, with separators between
  Identifier* missingIdentifier();
  Identifier* operatorName(int offset, int length, QStringView name);
  ErrorExpression* missingExpression();

  // ---- Nesting -----------------------------------------------------------------
  struct DepthGuard {
    Parser& p;
    explicit DepthGuard(Parser& parser) : p(parser) { ++p.depth_; }
    ~DepthGuard() { --p.depth_; }
    bool tooDeep() const { return p.depth_ > kMaxNesting; }
  };
  void nestedTooDeeply(SyntaxCode code = SyntaxCode::NestedTooDeeply);
  // A chain of operators or selectors past the bound: too long an expression
  // when the chain itself is most of it, else nested too deeply.
  void chainTooLong(int chain) {
    nestedTooDeeply(chain > depth_ ? SyntaxCode::ExpressionTooLong : SyntaxCode::NestedTooDeeply);
  }

  // ---- Unit and declarations (dart_parser.cpp) -----------------------------------
  void parseUnitBody();
  void docCommentBefore(int tokenIndex, Declaration* d);
  void beginDeclaration(Declaration* d, int startTok);
  NodeList<Annotation> parseAnnotations();
  Annotation* parseAnnotation();
  bool atDirective() const;
  Declaration* parseDirective();
  StringLiteral* parseUri();
  NodeList<Combinator> parseCombinators();
  Declaration* parseTopLevel();
  Declaration* parseClass(std::uint32_t modifiers);
  Declaration* parseMixin();
  Declaration* parseEnum();
  Declaration* parseExtension();
  Declaration* parseTypedef();
  Declaration* parseTopLevelMember();
  void parseClassBody(NodeList<Declaration>& members, std::int32_t& left, std::int32_t& right, QStringView className,
                      bool isEnum, NodeList<EnumConstant>* constants);
  Declaration* parseClassMember(QStringView className);
  Declaration* parseConstructor(std::uint32_t modifiers);
  Node* parseInitializer();
  FunctionBody* parseFunctionBody(bool allowEmpty, bool isConstructor = false, bool inExpression = false);
  AsyncKind parseAsyncModifier();
  // `get` or `set` before a member's name.
  bool atPropertyWord() const { return (at(Tok::KwGet) || at(Tok::KwSet)) && isIdentifierLike(peek()); }
  PropertyKind parsePropertyWord();
  // `firstName`: the first variable's name, when the caller has read it already.
  VariableDeclarationList* parseVariableList(int start, std::uint32_t words, TypeAnnotation* type,
                                             Identifier* firstName = nullptr);
  bool atTopLevelStart() const;
  void skipToDeclaration();

  // ---- Types, parameters, patterns (dart_parse_types.cpp) ---------------------
  // Lookahead without building nodes; -1 when no type stands there (or it
  // nests deeper than kMaxNesting).
  int skipType(int i, int depth = 0) const;        // index after a type starting at i
  int skipTypeArgs(int i, int depth = 0) const;    // i at `<`
  int skipTypeParams(int i, int depth = 0) const;  // i at `<`
  bool isTypeThenName(int i) const;  // a type at i followed by a name
  TypeAnnotation* parseType();
  NamedType* parseNamedType();
  NodeList<NamedType> parseNamedTypes();  // one or more, with commas between
  NodeList<TypeAnnotation> parseTypeArguments();
  NodeList<TypeParameter> parseTypeParameters();
  TypeAnnotation* parseFunctionTypeSuffix(TypeAnnotation* returnType, int start);
  TypeAnnotation* parseRecordType();
  // In a function type (`int Function(int, {String name})`) a lone type is a parameter.
  FormalParameterList* parseFormalParameters(bool inFunctionType = false);
  FormalParameter* parseFormalParameter(ParameterKind kind, bool inFunctionType);
  Pattern* parsePattern(bool declaration);
  Pattern* parseLogicalAndPattern(bool declaration);
  Pattern* parseRelationalPattern(bool declaration);
  Pattern* parseUnaryPattern(bool declaration);
  Pattern* parsePrimaryPattern(bool declaration);
  NodeList<PatternField> parsePatternFields(Tok closer, bool declaration, bool* sawComma);
  template <class ParseItem>
  bool parsePatternItems(int open, Tok closer, ParseItem parseItem);

  // ---- Statements (dart_parse_statements.cpp) ----------------------------------
  Stmt* parseStatement();
  Block* parseBlock();
  Stmt* parseExpressionStatement();
  Stmt* parseLocalDeclaration();
  Stmt* parseLocalFunction(int start, TypeAnnotation* returnType);
  Stmt* parsePatternDeclaration(int start, std::uint32_t words);
  Stmt* parseIf();
  Stmt* parseWhile();
  Stmt* parseDo();
  Stmt* parseFor();
  Node* parseForParts();
  Stmt* parseSwitch();
  Stmt* parseTry();
  Stmt* parseReturn();
  Stmt* parseBreakOrContinue();
  Stmt* parseAssert();
  Stmt* parseYield();
  bool atLocalDeclaration() const;
  bool atLocalFunction() const;
  void parseCondition(Expr*& condition, Pattern*& casePattern, Expr*& guard);
  void expectSemicolon();

  // ---- Expressions (dart_parse_expressions.cpp) ---------------------------------
  Expr* parseExpression(bool allowCascade = true);
  Expr* parseExpressionWithoutCascade() { return parseExpression(false); }
  Expr* parseAssignmentRest(Expr* left, bool allowCascade);
  Expr* parseCascade(Expr* target);
  Expr* parseConditional();
  Expr* parseBinary(int minPrecedence);
  Expr* parseUnary();
  Expr* parsePostfix(Expr* e, int chain);
  Expr* parseMember(Expr* target, Identifier* name, bool nullAware, int operatorOffset);
  Expr* parseCall(Expr* callee, NodeList<TypeAnnotation> typeArgs);
  Expr* parsePrimary();
  Expr* parseParenthesizedOrRecord();
  Expr* parseFunctionExpression(int start);
  Expr* parseStringLiteral();
  Expr* parseListLiteral(int start, bool isConst, NodeList<TypeAnnotation> typeArgs);
  Expr* parseSetOrMapLiteral(int start, bool isConst, NodeList<TypeAnnotation> typeArgs);
  Expr* parseInstanceCreation();
  Expr* parseSwitchExpression();
  Expr* parseSymbol();
  Node* parseElement();
  template <class ParseItem>
  void parseGroupItems(int open, Tok closer, ParseItem parseItem);
  ArgumentList* parseArguments();
  Expr* parseArgument();
  bool atAssignmentOperator(AssignOp* op, int* tokens) const;
  bool binaryOperatorAt(BinaryOp* op, int* precedence, int* tokens) const;
  bool atFunctionExpression() const;
  bool canStartExpression(int i) const;
  bool atTypeArgumentsFollowedBy(int* after) const;
  void cookStringPiece(const Token& t, QString& out) const;
  StringChunk* chunkFor(int offset, int length, int cookedStart);

  ParsedUnit& unit_;
  const std::vector<Token>& toks_;
  const char16_t* src_;
  int last_ = 0;  // index of Eof
  int pos_ = 0;
  int depth_ = 0;
  bool tooDeepReported_ = false;
  int lastErrorPos_ = -1;  // token position when the last error was reported
  std::vector<Node*> scratch_;
  // skipTypeArgs' answer by the index of its `<` (-2 = not asked yet), so that
  // a long run of `a < b, c < d ...` is scanned once rather than from every `<`.
  // The first answer holds at every depth: a `<` whose contents once nested too
  // deeply is not taken as type arguments anywhere.
  mutable std::vector<int> typeArgsEnd_;
  std::vector<std::pair<int, int>> lexerRanges_;  // [start, end) of the lexer's diagnostics, sorted
  int lastUnterminated_ = -1;  // offset of the last unterminated string or comment
  bool seenDeclaration_ = false;
  bool typeInExpression_ = false;  // a type after `is`/`as`: `?` may start a conditional
  bool damaged_ = false;           // an error was met: nodes may hold placeholders

  // Context of the function being parsed.
  bool inAsync_ = false;
  bool inGenerator_ = false;
  int loopDepth_ = 0;
  int switchDepth_ = 0;
};

}  // namespace dart
