#pragma once
// Syntax diagnostics of the Dart front end, worded as the official analyser
// words them ("Expected to find ';'.") so that the code-intelligence message
// tables and the runners' translators recognise them.
//
// Placement follows the analyser: a missing token is reported on the token
// before the place where it was expected ("Expected to find ';'." underlines
// the end of the statement); an unexpected or missing name is reported on the
// token that stands where it should be; an unclosed bracket on its opener.

#include <QString>
#include <cstdint>

namespace dart {

enum class Severity : std::uint8_t { Error, Warning, Info };

enum class SyntaxCode : std::uint8_t {
  ExpectedToken,               // Expected to find '{0}'.
  MissingIdentifier,           // Expected an identifier.
  UnexpectedToken,             // Unexpected text '{0}'.
  UnterminatedString,          // Unterminated string literal.
  UnterminatedComment,         // Unterminated multi-line comment.
  IllegalCharacter,            // Illegal character '{0}'.
  NonAsciiCharacter,           // The non-ASCII character ... can't be used in identifiers ...
  MissingFunctionBody,         // A function body must be provided.
  MissingFunctionParameters,   // Functions must have an explicit list of parameters.
  MissingMethodParameters,     // Methods must have an explicit list of parameters.
  MissingConstFinalVarOrType,  // Variables must be declared using the keywords ...
  VarAndType,                  // Variables can't be declared using both 'var' and a type name.
  ExpectedExecutable,          // Expected a method, getter, setter or operator declaration.
  ExpectedClassMember,         // Expected a class member.
  ExpectedStringLiteral,       // Expected a string literal.
  MissingStatement,            // Expected a statement.
  ExpectedTypeName,            // Expected a type name.
  ExpectedCaseOrDefault,       // Expected 'case' or 'default'.
  MissingCatchOrFinally,       // A try block must be followed by an 'on', 'catch', or 'finally' clause.
  MissingAssignableSelector,   // Missing selector such as '.identifier' or '[0]'.
  IllegalAssignment,           // Illegal assignment to non-assignable expression.
  MissingEnumBody,             // An enum definition must have a body with at least one constant name.
  MissingClassBody,            // A class definition must have a body, even if it is empty.
  BreakOutsideOfLoop,          // A break statement can't be used outside of a loop or switch statement.
  ContinueOutsideOfLoop,       // A continue statement can't be used outside of a loop or switch statement.
  AwaitInWrongContext,         // The await expression can only be used in an async function.
  DirectiveAfterDeclaration,   // Directives must appear before any declarations.
  NestedTooDeeply,             // The code is nested too deeply to be analyzed.
  ExpressionTooLong,           // The expression is too long to be analyzed.
  UnexpectedDollarInString,    // A '$' has special meaning inside a string, ...
  GetterWithParameters,        // Getters must be declared without a parameter list.
};

struct SyntaxDiagnostic {
  SyntaxCode code = SyntaxCode::ExpectedToken;
  Severity severity = Severity::Error;
  int offset = 0;
  int length = 1;  // always >= 1
  QString message;
  QString correction;  // empty when the analyser offers none
};

// The message and correction texts of a code; `arg` fills the {0} of the
// codes that have one (a token's text, a character).
QString syntaxMessage(SyntaxCode code, const QString& arg = {});
QString syntaxCorrection(SyntaxCode code);

// A diagnostic of `code` with its texts; a length below 1 becomes 1.
SyntaxDiagnostic syntaxDiagnostic(SyntaxCode code, int offset, int length, const QString& arg = {});

}  // namespace dart
