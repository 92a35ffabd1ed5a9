#pragma once
// The syntax table of the code generator: one row per target language with
// every form the generator writes in that language — comments, blocks and
// loops, declarations, reading and printing, operators, the program frame.
// Adding or mending a language means adding or mending its row; the
// generator's code asks the row instead of naming languages.
//
// Forms. A form is a text of one or more lines separated by "\n". The
// leading '>' characters of a line indent it that many levels deeper than
// the depth the form is written at; "%1", "%2", "%3" are slots filled in
// order (see fillForm). A null form means the language has no such line.

#include "services/translation/codegen_text.h"
#include "services/translation/target_lang.h"

#include <QString>
#include <QStringList>
#include <initializer_list>

namespace codegen {

// How text literals of the chart's expressions are quoted.
enum class LiteralQuotes {
  asWritten,  // single or double, as the learner wrote them; new ones single
  doubled,    // always double quotes
  pascal,     // single quotes, a quote inside doubled, no backslash escapes
};

// How a character that would end a quoted text is escaped.
enum class QuoteEscape {
  backslashSingle,        // '...\'...' (backslash itself left alone)
  backslashDouble,        // "...\"..." (backslash itself left alone)
  fullBackslashSingle,    // '...\'...', a backslash doubled
  fullBackslashDouble,    // "...\"...", a backslash doubled
  doubledSingle,          // '...''...'
  doubledDouble,          // "...""..."
};

// Spelling of the math functions a chart calls (sqrt, pow, ...).
enum class MathNames {
  plain,             // sqrt(x)
  mathObject,        // Math.sqrt(x)
  mathCapitalised,   // Math.Sqrt(x), Math.Ceiling(x)
  mathModule,        // Math.sqrt(x) for the functions of Ruby's Math module only
};

// How two texts are compared for equality.
enum class TextEquality {
  operators,     // a == b
  equalsMethod,  // a.equals(b)
  strcmpCall,    // strcmp(a, b) == 0
};

// What the frame does with the last line of the program body.
enum class ProgramEnd {
  asWritten,
  dropFinalReturn,      // a trailing "return;" is left out (the frame ends anyway)
  closeUnlessReturned,  // a marked trailing return is left out; the closing line runs when the body can complete
  returnZero,           // "return 0;" added unless the body already ends in a return
};

// An if/else chain: the first test, each further test, the last arm,
// what closes every arm, and what closes the chain.
struct ChainForms {
  const char* first;
  const char* next;
  const char* otherwise;
  const char* armClose;
  const char* close;
};

struct LangSyntax {
  // ---- identity ---------------------------------------------------------
  const char* name;        // stored name
  const char* label;       // shown in pickers
  const char* extension;   // of saved generated code
  int indentWidth;         // blanks per level

  // ---- comments ---------------------------------------------------------
  const char* lineComment;   // prefix of a comment line the generator writes
  const char* commentOpen;   // commentFor: around a free comment text
  const char* commentClose;

  // ---- statements and expressions ----------------------------------------
  const char* statementEnd;   // ";" or nothing
  const char* assignSymbol;   // "=" or ":="
  const char* variableSigil;  // "$" before every variable, or nothing
  bool hasIncrement;          // x++ and x-- exist
  bool hasCompoundAssign;     // x += n and the like exist
  bool blockScoped;           // a declaration inside a block ends with it
  LiteralQuotes literalQuotes;
  QuoteEscape printedQuotes;  // a text printed as written
  bool escapeDollar;          // "$" starts interpolation inside a text
  const char* emptyText;      // the empty text literal
  // Operator words replacing the C ones (null: the C operator stays).
  const char* andOp;
  const char* orOp;
  const char* notEqualOp;
  const char* equalOp;
  const char* modOp;
  const char* notOp;
  const char* notForm;        // the negation of a condition
  // Division of two whole numbers, cut toward zero (%1, %2 the operands;
  // null: "/" does it).
  const char* wholeDivideForm;
  // The remainder of two whole numbers, never negative (%1, %2 the operands,
  // %3 the divisor's size; null: "%" does it).
  const char* remainderForm;
  const char* absForm;        // the size of a number (%1)
  bool groupComparisons;      // comparisons joined by and/or need brackets
  const char* concatOp;       // text concatenation when not "+"
  const char* toTextCall;     // a number made text by a call ("str")...
  const char* toTextSuffix;   // ...or by a member (".toString()")
  bool toTextWithoutQuotes;   // operands are made text when the expression holds no quote too
  const char* realFromWhole;  // added to a whole literal that must be a real
  MathNames mathNames;
  const char* piName;         // null: "pi" stays
  const char* trueName;       // null: "true" and "false" stay
  const char* falseName;
  TextEquality textEquality;
  const char* caseEquals;     // the equality of a multi-way test (" == ", " = ")

  // ---- types and declarations -------------------------------------------
  // The type of a first assignment by the value's class: whole number,
  // decimal, true/false, quoted text, anything else.
  const char* inferredTypes[5];
  // The type of a kind: integer, real, text, boolean (null: not typed).
  const char* kindTypes[4];
  // The zero a variable declared ahead is set to, by kind (null: untyped).
  const char* kindZeros[4];
  const char* declareForm;   // %1 type, %2 name, %3 value (null: an assignment declares)
  const char* hoistForm;     // a declaration ahead of the body: %1 type, %2 name, %3 zero

  // ---- reading -----------------------------------------------------------
  const char* promptForm;        // the prompt line, %1 the prompt (null: no prompt line)
  QuoteEscape promptEscape;
  const char* readLine;          // reads one line of text
  const char* readLinePrompted;  // the same with the prompt in it (%1)
  const char* readInteger;       // %1 the read line (null: the statement converts)
  const char* readReal;
  const char* readDeclare;       // before the name in a read that declares it
  const char* readAssign;        // %1 the variable (with readDeclare), %2 what is read
  // Reads that are statements of their own ("cin >> %1;"), by text,
  // integer, real; null: the read is an assignment.
  const char* readInto[3];
  // The type that declares a variable in place before such a read (null:
  // not declared in place).
  const char* readDeclareTypes[3];
  // The variable's recorded type after a read: text, integer, real.
  const char* readTypes[3];
  bool readFixesType;            // a read of a declared variable gives it the read's type
  bool numericInputIsWhole;      // numeric input is always read as a whole number
  bool readsDeclaredType;        // a variable declared before its read is read as its type

  // ---- printing ----------------------------------------------------------
  const char* printForm;          // %1 the printed expression (null: printf)
  const char* printOperandJoin;   // operands of a concatenation printed one by one
  const char* printReal;          // a real operand printed through this call (%1)

  // ---- blocks and loops --------------------------------------------------
  ChainForms ifElse;           // two-way branch and the dispatch form's tests
  ChainForms caseChain;        // multi-way branch without a switch statement
  bool hasSwitch;              // multi-way branch as switch/case/default/break
  const char* whileOpen;       // %1 condition
  const char* foreverOpen;
  const char* loopClose;
  const char* doOpen;
  const char* doClose;         // %1 condition, the loop goes on while it holds
  const char* forOpen;         // %1 initialisation, %2 condition, %3 step (null: no for)
  const char* emptyBlock;      // the statement of a block with nothing else
  const char* stopLine;        // a Stop at the end of the program
  const char* exitLine;        // a Stop anywhere else: ends the program

  // ---- the dispatch-loop form -------------------------------------------
  const char* dispatchStart;   // %1 the start node
  const char* dispatchGo;      // %1 the next node
  const char* dispatchOpen;
  const char* dispatchFirstCase;  // %1 the node; the case body goes one level below
  const char* dispatchCase;
  const char* dispatchCaseClose;
  const char* dispatchClose;

  // ---- the program frame -------------------------------------------------
  int bodyDepth;                 // levels of the body's statements
  const char* programHead;
  const char* inputImport;       // when the chart reads input
  const char* mathImport;        // when the chart calls math functions
  const char* floatTextImport;   // when a real is printed (through printReal or floatTextSetup)
  const char* floatTextSetup;    // the body's first line when a real is printed
  const char* concatHelper;      // C: the scratch array of text joins
  const char* promptHelper;      // when a read uses the prompt call
  const char* numberHelper;      // _num: when an input is read as a number
  bool varBlock;                 // every variable declared in a block before the body
  const char* programOpen;
  const char* programClose;
  ProgramEnd programEnd;
  const char* finalLine;         // at the body's depth, as programEnd says
  bool codeInsideFrameOnly;      // text outside the head and close is printed (the no-Start comment goes inside)
  bool cStrings;                 // texts are char arrays (set by strcpy and snprintf)
};

const LangSyntax& syntaxOf(TargetLang lang);

// The column of a kind in the per-kind fields (integer, real, text,
// boolean); an unknown kind takes the real column, the widest number.
int kindColumn(ValueKind kind);

// The form with its slots filled (the values are not scanned again) and each
// line indented to `depth` plus its '>' levels; every line ends with "\n".
QString fillForm(const char* form, int depth, int indentWidth, std::initializer_list<QString> values = {});
// One line of a single-line form, without indentation or line break.
QString fillLine(const char* form, std::initializer_list<QString> values = {});
// The text escaped for the given quotes (the quotes themselves not added).
QString escapeText(const QString& text, QuoteEscape escape);

}  // namespace codegen
