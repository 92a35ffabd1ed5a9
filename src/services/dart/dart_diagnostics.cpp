/*
 * Turns a syntax error code into the English text shown to the user. The one place that assembles
 * a full diagnostic calls two lookups, one for the message and one for the suggested fix, and
 * joins their results with the position. Both lookups are plain switches without shared state, so
 * calls may come in any order. A new code needs a case in the message switch; a case in the
 * correction switch is optional, because an empty correction is a valid result.
 */
#include "services/dart/dart_diagnostics.h"

namespace dart {

// The switch has no default on purpose of coverage: a compiler with switch warnings on can point
// out an enumerator that lacks a text. `arg` is inserted as it stands, without escaping, and codes
// whose text has no gap ignore it, so passing one to them has no effect.
QString syntaxMessage(SyntaxCode code, const QString& arg) {
  switch (code) {
    // With `arg` set to `;` this gives "Expected to find ';'." The quotes belong to the template,
    // so the caller passes the bare token text. An empty `arg` would leave an empty pair of
    // quotes.
    case SyntaxCode::ExpectedToken: return QStringLiteral("Expected to find '") + arg + QStringLiteral("'.");
    case SyntaxCode::MissingIdentifier: return QStringLiteral("Expected an identifier.");
    case SyntaxCode::UnexpectedToken: return QStringLiteral("Unexpected text '") + arg + QStringLiteral("'.");
    case SyntaxCode::UnterminatedString: return QStringLiteral("Unterminated string literal.");
    case SyntaxCode::UnterminatedComment: return QStringLiteral("Unterminated multi-line comment.");
    case SyntaxCode::IllegalCharacter: return QStringLiteral("Illegal character '") + arg + QStringLiteral("'.");
    // The quote opened before `arg` isn't closed here, unlike in the other templates. The lexer
    // passes the character together with the closing quote and its code point: for é, `arg` is "é'
    // (U+00E9)", and the text reads "The non-ASCII character 'é' (U+00E9) can't be used in
    // identifiers, ...". A caller passing only the character would get an unbalanced quote.
    case SyntaxCode::NonAsciiCharacter:
      return QStringLiteral("The non-ASCII character '") + arg +
             QStringLiteral(" can't be used in identifiers, only in strings and comments.");
    case SyntaxCode::MissingFunctionBody: return QStringLiteral("A function body must be provided.");
    case SyntaxCode::MissingFunctionParameters:
      return QStringLiteral("Functions must have an explicit list of parameters.");
    case SyntaxCode::MissingMethodParameters:
      return QStringLiteral("Methods must have an explicit list of parameters.");
    case SyntaxCode::MissingConstFinalVarOrType:
      return QStringLiteral(
          "Variables must be declared using the keywords 'const', 'final', 'var' or a type name.");
    case SyntaxCode::VarAndType:
      return QStringLiteral("Variables can't be declared using both 'var' and a type name.");
    case SyntaxCode::ExpectedExecutable:
      return QStringLiteral("Expected a method, getter, setter or operator declaration.");
    case SyntaxCode::ExpectedClassMember: return QStringLiteral("Expected a class member.");
    case SyntaxCode::ExpectedStringLiteral: return QStringLiteral("Expected a string literal.");
    case SyntaxCode::MissingStatement: return QStringLiteral("Expected a statement.");
    case SyntaxCode::ExpectedTypeName: return QStringLiteral("Expected a type name.");
    case SyntaxCode::ExpectedCaseOrDefault: return QStringLiteral("Expected 'case' or 'default'.");
    case SyntaxCode::MissingCatchOrFinally:
      return QStringLiteral("A try block must be followed by an 'on', 'catch', or 'finally' clause.");
    case SyntaxCode::MissingAssignableSelector:
      return QStringLiteral("Missing selector such as '.identifier' or '[0]'.");
    case SyntaxCode::IllegalAssignment: return QStringLiteral("Illegal assignment to non-assignable expression.");
    case SyntaxCode::MissingEnumBody:
      return QStringLiteral("An enum definition must have a body with at least one constant name.");
    case SyntaxCode::MissingClassBody:
      return QStringLiteral("A class definition must have a body, even if it is empty.");
    case SyntaxCode::BreakOutsideOfLoop:
      return QStringLiteral("A break statement can't be used outside of a loop or switch statement.");
    case SyntaxCode::ContinueOutsideOfLoop:
      return QStringLiteral("A continue statement can't be used outside of a loop or switch statement.");
    case SyntaxCode::AwaitInWrongContext:
      return QStringLiteral("The await expression can only be used in an async function.");
    case SyntaxCode::DirectiveAfterDeclaration:
      return QStringLiteral("Directives must appear before any declarations.");
    case SyntaxCode::NestedTooDeeply: return QStringLiteral("The code is nested too deeply to be analyzed.");
    case SyntaxCode::ExpressionTooLong: return QStringLiteral("The expression is too long to be analyzed.");
    case SyntaxCode::UnexpectedDollarInString:
      return QStringLiteral(
          "A '$' has special meaning inside a string, and must be followed by an identifier or an expression "
          "in curly braces ({}).");
    case SyntaxCode::GetterWithParameters:
      return QStringLiteral("Getters must be declared without a parameter list.");
  }
  // Every enumerator returns above, so this is reached only by a value cast from outside the
  // enumeration; it yields a null string, which also counts as empty.
  return {};
}

// Takes no `arg`, so a correction can't quote the offending text and has to read well for any
// token.
QString syntaxCorrection(SyntaxCode code) {
  switch (code) {
    case SyntaxCode::UnexpectedToken: return QStringLiteral("Try removing the text.");
    case SyntaxCode::UnterminatedString: return QStringLiteral("Try adding a closing quote.");
    case SyntaxCode::UnterminatedComment:
      return QStringLiteral(
          "Try terminating the comment with '*/', or removing any unbalanced occurrences of '/*' (because "
          "comments nest in Dart).");
    case SyntaxCode::MissingFunctionBody: return QStringLiteral("Try adding a function body.");
    // Both codes share one correction; only their messages tell functions from methods.
    case SyntaxCode::MissingFunctionParameters:
    case SyntaxCode::MissingMethodParameters: return QStringLiteral("Try adding a parameter list.");
    case SyntaxCode::MissingConstFinalVarOrType:
      return QStringLiteral("Try adding the name of the type of the variable or the keyword 'var'.");
    case SyntaxCode::VarAndType: return QStringLiteral("Try removing 'var'.");
    case SyntaxCode::ExpectedExecutable:
      return QStringLiteral("Try removing it or completing it.");
    case SyntaxCode::ExpectedClassMember: return QStringLiteral("Try placing this code inside a class member.");
    case SyntaxCode::MissingStatement: return QStringLiteral("Try adding a statement.");
    case SyntaxCode::MissingCatchOrFinally:
      return QStringLiteral("Try adding either a catch or finally clause, or remove the try statement.");
    case SyntaxCode::MissingAssignableSelector: return QStringLiteral("Try adding a selector.");
    case SyntaxCode::IllegalAssignment: return QStringLiteral("Try removing the assignment.");
    case SyntaxCode::MissingEnumBody: return QStringLiteral("Try adding a body and defining at least one constant.");
    case SyntaxCode::MissingClassBody: return QStringLiteral("Try adding a class body.");
    case SyntaxCode::BreakOutsideOfLoop: return QStringLiteral("Try removing the break statement.");
    case SyntaxCode::ContinueOutsideOfLoop: return QStringLiteral("Try removing the continue statement.");
    case SyntaxCode::AwaitInWrongContext:
      return QStringLiteral("Try marking the function body with either 'async' or 'async*'.");
    case SyntaxCode::DirectiveAfterDeclaration:
      return QStringLiteral("Try moving the directive before any declarations.");
    case SyntaxCode::UnexpectedDollarInString:
      // The doubled backslash is C++ escaping; the user sees a single one.
      return QStringLiteral("Try adding a backslash (\\) to escape the '$'.");
    case SyntaxCode::GetterWithParameters:
      return QStringLiteral("Try removing the parameter list, or removing the keyword 'get' to define a method rather than a getter.");
    case SyntaxCode::ExpressionTooLong:
      return QStringLiteral("Try splitting the expression into shorter ones kept in variables.");
    // Covers the codes without a suggestion, such as ExpectedToken or IllegalCharacter. It also
    // catches a newly added code, so a forgotten correction shows up as an empty string and not as
    // a compiler warning.
    default: return {};
  }
}

// Severity isn't set here, so each diagnostic built this way keeps the member's default, Error.
// The lexer reports through this function, which keeps the texts and the minimum length the same
// for all its errors.
SyntaxDiagnostic syntaxDiagnostic(SyntaxCode code, int offset, int length, const QString& arg) {
  SyntaxDiagnostic d;
  d.code = code;
  d.offset = offset;
  // Keeps the range non-empty so there is something to underline. The offset stays as given: a
  // zero-length range at offset 40 in a text of 40 units becomes 40 to 41, one past the end, so
  // code that maps ranges back to the text has to allow for that.
  d.length = length < 1 ? 1 : length;
  d.message = syntaxMessage(code, arg);
  d.correction = syntaxCorrection(code);
  return d;
}

}  // namespace dart
