/*
 * Holds the surface syntax of eleven target languages as one row of text templates and flags each,
 * with the helpers that turn a template into program text. syntaxOf picks the row, kindColumn
 * picks a column for a value kind, and fillForm or fillLine puts the caller's texts into a
 * template taken from the row. Templates are a small language of their own: a line break splits
 * output lines, each leading '>' adds one level of indentation, and %1 to %9 are slots. Escaping
 * is a separate step, since filling copies values exactly as they come, so text meant for a quoted
 * literal has to go through escapeText first. The table is constant and the helpers keep no state
 * between calls.
 */
#include "services/translation/codegen_syntax.h"

#include <iterator>

namespace codegen {

namespace {

// The forms every language of the C family shares.
#define C_IF_ELSE {"if (%1) {", "} else if (%1) {", "} else {", nullptr, "}"}
// The slot takes the condition without outer parentheses, because the form brings its own. It
// leaves a brace open, which the row's loopClose has to close.
#define C_WHILE "while (%1) {"
// %1 is the condition for going round again. The other languages keep that meaning and turn it
// round in their own form: Pascal writes "until not (%1);" because its until stops on true, and
// Python leaves its endless loop with "if not (%1):" and break. One condition text therefore fits
// every row.
#define C_DO_CLOSE "} while (%1);"
// Slots are start, condition and step, in that order. The Pascal, Python, Ruby and VB rows hold
// nullptr in forOpen, since those languages have no three-part loop header; the same rows have
// hasIncrement off.
#define C_FOR "for (%1; %2; %3) {"
// Head of a loop that runs numbered blocks: _node holds the number of the block to run next, and 0
// ends the loop, so 0 can't serve as a block number. dispatchStart has to come before it, as that
// form declares _node. PHP needs its own copy of this text because its variable is written $_node.
#define C_DISPATCH_OPEN "while (_node != 0) {\n>switch (_node) {"
// Two marks put the case one level inside the switch: at depth 1 with an indent of 8, block 3
// gives 24 blanks and "case 3:". Rows using this macro have the same text for the first and later
// cases; the two fields are separate for Python, which opens with "if" and goes on with "elif".
#define C_DISPATCH_CASE ">>case %1:"
// This break leaves the switch and not the loop around it, so the while tests _node again and
// moves to the block it now names. Without it, C, Java and their relatives would run on into the
// next case.
#define C_DISPATCH_CASE_CLOSE ">>>break;"
// The default branch sets _node to 0, so a number without a case ends the loop. If _node were 7
// with no case 7 and this branch were gone, the loop would spin for ever. The last two lines close
// the switch and then the while, in that order.
#define C_DISPATCH_CLOSE ">>default:\n>>>_node = 0;\n>>>break;\n>}\n}"
// Used for caseChain by the rows with hasSwitch on; the rows with it off spell out a chain. The
// five entries are the first test, a further test, the else, the close of a single branch and the
// close of the whole chain. C and C++ fill the fourth with "}" because each of their branches
// closes itself, while Pascal, Ruby and VB fill the fifth.
#define NO_CHAIN {nullptr, nullptr, nullptr, nullptr, nullptr}
// Four entries, matching the columns 0 to 3 that kindColumn returns. A row can have types but no
// zero values: Dart hoists with "var %2;", which uses neither slot for a type nor one for a value.
#define NO_TYPES {nullptr, nullptr, nullptr, nullptr}
// Five empty texts, not null pointers. The rows that use it have no declareForm, or one that skips
// the type slot, such as VB's "Dim %2 = %3". JavaScript doesn't use it, as its row puts "let" in
// all five places.
#define UNTYPED {"", "", "", "", ""}

// Rows in the order of TargetLang.
const LangSyntax kSyntax[] = {
    {
        .name = "dart", .label = "Dart", .extension = "dart", .indentWidth = 8,
        .lineComment = "// ", .commentOpen = "// ", .commentClose = "",
        .statementEnd = ";", .assignSymbol = "=", .variableSigil = "", .hasIncrement = true, .hasCompoundAssign = true, .blockScoped = true,
        .literalQuotes = LiteralQuotes::asWritten, .printedQuotes = QuoteEscape::fullBackslashSingle,
        .escapeDollar = true, .emptyText = "\"\"",
        .andOp = nullptr, .orOp = nullptr, .notEqualOp = nullptr, .equalOp = nullptr, .modOp = nullptr, .notOp = nullptr,
        .notForm = "!(%1)", .wholeDivideForm = "%1 ~/ %2", .remainderForm = nullptr,
        .absForm = "(%1).abs()", .groupComparisons = false, .concatOp = nullptr,
        .toTextCall = nullptr, .toTextSuffix = ".toString()", .toTextWithoutQuotes = false, .realFromWhole = nullptr,
        .mathNames = MathNames::plain, .piName = nullptr, .trueName = nullptr, .falseName = nullptr,
        .textEquality = TextEquality::operators, .caseEquals = " == ",
        .inferredTypes = {"int", "double", "bool", "String", "var"},
        .kindTypes = {"int", "double", "String", "bool"},
        .kindZeros = NO_TYPES,
        .declareForm = "%1 %2 = %3;", .hoistForm = "var %2;",
        .promptForm = "stdout.write('%1 ');", .promptEscape = QuoteEscape::backslashSingle,
        .readLine = "stdin.readLineSync() ?? ''", .readLinePrompted = nullptr,
        .readInteger = "int.parse(%1)", .readReal = "num.parse(%1)",
        .readDeclare = "var ", .readAssign = "%1 = %2;",
        .readInto = {nullptr, nullptr, nullptr}, .readDeclareTypes = {nullptr, nullptr, nullptr},
        .readTypes = {"String", "int", "num"}, .readFixesType = false, .numericInputIsWhole = false, .readsDeclaredType = true,
        .printForm = "print(%1);", .printOperandJoin = nullptr, .printReal = nullptr,
        .ifElse = C_IF_ELSE, .caseChain = NO_CHAIN, .hasSwitch = true,
        .whileOpen = C_WHILE, .foreverOpen = "while (true) {", .loopClose = "}", .doOpen = "do {", .doClose = C_DO_CLOSE,
        .forOpen = C_FOR, .emptyBlock = nullptr, .stopLine = "return;", .exitLine = "return;",
        .dispatchStart = "var _node = %1;", .dispatchGo = "_node = %1;", .dispatchOpen = C_DISPATCH_OPEN,
        .dispatchFirstCase = C_DISPATCH_CASE, .dispatchCase = C_DISPATCH_CASE,
        .dispatchCaseClose = C_DISPATCH_CASE_CLOSE, .dispatchClose = C_DISPATCH_CLOSE,
        .bodyDepth = 1, .programHead = nullptr, .inputImport = "import 'dart:io';", .mathImport = "import 'dart:math';",
        .floatTextImport = nullptr, .floatTextSetup = nullptr, .concatHelper = nullptr, .promptHelper = nullptr, .numberHelper = nullptr,
        .varBlock = false, .programOpen = "void main() {", .programClose = "}",
        .programEnd = ProgramEnd::dropFinalReturn, .finalLine = nullptr, .codeInsideFrameOnly = false, .cStrings = false,
    },
    {
        .name = "java", .label = "Java", .extension = "java", .indentWidth = 8,
        .lineComment = "// ", .commentOpen = "// ", .commentClose = "",
        .statementEnd = ";", .assignSymbol = "=", .variableSigil = "", .hasIncrement = true, .hasCompoundAssign = true, .blockScoped = true,
        .literalQuotes = LiteralQuotes::doubled, .printedQuotes = QuoteEscape::fullBackslashDouble,
        .escapeDollar = false, .emptyText = "\"\"",
        .andOp = nullptr, .orOp = nullptr, .notEqualOp = nullptr, .equalOp = nullptr, .modOp = nullptr, .notOp = nullptr,
        .notForm = "!(%1)", .wholeDivideForm = nullptr, .remainderForm = "Math.floorMod(%1, %3)",
        .absForm = "Math.abs(%1)", .groupComparisons = false, .concatOp = nullptr,
        .toTextCall = nullptr, .toTextSuffix = nullptr, .toTextWithoutQuotes = false, .realFromWhole = nullptr,
        .mathNames = MathNames::mathObject, .piName = "Math.PI", .trueName = nullptr, .falseName = nullptr,
        .textEquality = TextEquality::equalsMethod, .caseEquals = " == ",
        .inferredTypes = {"int", "double", "boolean", "String", "var"},
        .kindTypes = {"int", "double", "String", "boolean"},
        .kindZeros = {"0", "0", "\"\"", "false"},
        .declareForm = "%1 %2 = %3;", .hoistForm = "%1 %2 = %3;",
        .promptForm = "System.out.print(\"%1 \");", .promptEscape = QuoteEscape::backslashDouble,
        .readLine = "_sc.nextLine()", .readLinePrompted = nullptr,
        .readInteger = "Integer.parseInt(%1.trim())", .readReal = "Double.parseDouble(%1.trim())",
        .readDeclare = "var ", .readAssign = "%1 = %2;",
        .readInto = {nullptr, nullptr, nullptr}, .readDeclareTypes = {nullptr, nullptr, nullptr},
        .readTypes = {"String", "int", "double"}, .readFixesType = false, .numericInputIsWhole = false, .readsDeclaredType = true,
        // A whole real prints without ".0", as in the other typed languages.
        .printForm = "System.out.println(%1);", .printOperandJoin = " + ", .printReal = "_real(%1)",
        .ifElse = C_IF_ELSE, .caseChain = NO_CHAIN, .hasSwitch = true,
        .whileOpen = C_WHILE, .foreverOpen = "while (true) {", .loopClose = "}", .doOpen = "do {", .doClose = C_DO_CLOSE,
        .forOpen = C_FOR, .emptyBlock = nullptr, .stopLine = "return;", .exitLine = "System.exit(0);",
        .dispatchStart = "int _node = %1;", .dispatchGo = "_node = %1;", .dispatchOpen = C_DISPATCH_OPEN,
        .dispatchFirstCase = C_DISPATCH_CASE, .dispatchCase = C_DISPATCH_CASE,
        .dispatchCaseClose = C_DISPATCH_CASE_CLOSE, .dispatchClose = C_DISPATCH_CLOSE,
        .bodyDepth = 2, .programHead = "import java.util.*;\npublic class FlowchartApp {", .inputImport = nullptr,
        .mathImport = nullptr,
        .floatTextImport = ">static String _real(double v) {\n"
                           ">>return v == Math.rint(v) && Math.abs(v) < 1e15 ? String.valueOf((long) v) : String.valueOf(v);\n>}",
        .floatTextSetup = nullptr, .concatHelper = nullptr, .promptHelper = nullptr, .numberHelper = nullptr,
        .varBlock = false,
        .programOpen = ">public static void main(String[] args) {\n>>Scanner _sc = new Scanner(System.in);",
        .programClose = ">}\n}",
        .programEnd = ProgramEnd::closeUnlessReturned, .finalLine = "_sc.close();", .codeInsideFrameOnly = false, .cStrings = false,
    },
    {
        .name = "cpp", .label = "C++", .extension = "cpp", .indentWidth = 8,
        .lineComment = "// ", .commentOpen = "// ", .commentClose = "",
        .statementEnd = ";", .assignSymbol = "=", .variableSigil = "", .hasIncrement = true, .hasCompoundAssign = true, .blockScoped = true,
        .literalQuotes = LiteralQuotes::doubled, .printedQuotes = QuoteEscape::fullBackslashDouble,
        .escapeDollar = false, .emptyText = "\"\"",
        .andOp = nullptr, .orOp = nullptr, .notEqualOp = nullptr, .equalOp = nullptr, .modOp = nullptr, .notOp = nullptr,
        .notForm = "!(%1)", .wholeDivideForm = nullptr, .remainderForm = "(%1 % %2 + %3) % %3",
        .absForm = "abs(%1)", .groupComparisons = false, .concatOp = nullptr,
        .toTextCall = nullptr, .toTextSuffix = nullptr, .toTextWithoutQuotes = false, .realFromWhole = nullptr,
        .mathNames = MathNames::plain, .piName = "M_PI", .trueName = nullptr, .falseName = nullptr,
        .textEquality = TextEquality::operators, .caseEquals = " == ",
        .inferredTypes = {"auto", "auto", "auto", "std::string", "auto"},
        .kindTypes = {"int", "double", "std::string", "bool"},
        .kindZeros = {"0", "0", "\"\"", "false"},
        .declareForm = "%1 %2 = %3;", .hoistForm = "%1 %2 = %3;",
        .promptForm = "cout << \"%1 \";", .promptEscape = QuoteEscape::backslashDouble,
        .readLine = nullptr, .readLinePrompted = nullptr, .readInteger = nullptr, .readReal = nullptr,
        .readDeclare = nullptr, .readAssign = nullptr,
        // A text is the whole line, after the line break an earlier read left.
        .readInto = {"getline(cin >> ws, %1);", "cin >> %1;", "cin >> %1;"}, .readDeclareTypes = {"string", "int", "double"},
        .readTypes = {"std::string", "int", "double"}, .readFixesType = true, .numericInputIsWhole = false, .readsDeclaredType = true,
        .printForm = "cout << %1 << endl;", .printOperandJoin = " << ", .printReal = nullptr,
        .ifElse = C_IF_ELSE, .caseChain = {"if (%1) {", "else if (%1) {", "else {", "}", nullptr}, .hasSwitch = false,
        .whileOpen = C_WHILE, .foreverOpen = "while (true) {", .loopClose = "}", .doOpen = "do {", .doClose = C_DO_CLOSE,
        .forOpen = C_FOR, .emptyBlock = nullptr, .stopLine = "return 0;", .exitLine = "return 0;",
        .dispatchStart = "int _node = %1;", .dispatchGo = "_node = %1;", .dispatchOpen = C_DISPATCH_OPEN,
        .dispatchFirstCase = C_DISPATCH_CASE, .dispatchCase = C_DISPATCH_CASE,
        .dispatchCaseClose = C_DISPATCH_CASE_CLOSE, .dispatchClose = C_DISPATCH_CLOSE,
        .bodyDepth = 1, .programHead = "#include <iostream>\n#include <cmath>\n#include <cstring>\nusing namespace std;",
        .inputImport = nullptr, .mathImport = nullptr,
        // cout's default six digits would print 1234567.5 as 1.23457e+06.
        .floatTextImport = "#include <iomanip>", .floatTextSetup = "cout << setprecision(16);",
        .concatHelper = nullptr, .promptHelper = nullptr, .numberHelper = nullptr,
        .varBlock = false, .programOpen = "int main() {", .programClose = "}",
        .programEnd = ProgramEnd::returnZero, .finalLine = "return 0;", .codeInsideFrameOnly = false, .cStrings = false,
    },
    {
        .name = "c", .label = "C", .extension = "c", .indentWidth = 8,
        .lineComment = "// ", .commentOpen = "// ", .commentClose = "",
        .statementEnd = ";", .assignSymbol = "=", .variableSigil = "", .hasIncrement = true, .hasCompoundAssign = true, .blockScoped = true,
        .literalQuotes = LiteralQuotes::doubled, .printedQuotes = QuoteEscape::fullBackslashDouble,
        .escapeDollar = false, .emptyText = "\"\"",
        .andOp = nullptr, .orOp = nullptr, .notEqualOp = nullptr, .equalOp = nullptr, .modOp = nullptr, .notOp = nullptr,
        .notForm = "!(%1)", .wholeDivideForm = nullptr, .remainderForm = "(%1 % %2 + %3) % %3",
        .absForm = "abs(%1)", .groupComparisons = false, .concatOp = nullptr,
        .toTextCall = nullptr, .toTextSuffix = nullptr, .toTextWithoutQuotes = false, .realFromWhole = nullptr,
        .mathNames = MathNames::plain, .piName = "M_PI", .trueName = nullptr, .falseName = nullptr,
        .textEquality = TextEquality::strcmpCall, .caseEquals = " == ",
        .inferredTypes = {"int", "double", "bool", "char*", "double"},
        .kindTypes = {"int", "double", "char*", "bool"},
        .kindZeros = {"0", "0", "\"\"", "false"},
        .declareForm = "%1 %2 = %3;", .hoistForm = "%1 %2 = %3;",
        .promptForm = "printf(\"%1 \");", .promptEscape = QuoteEscape::backslashDouble,
        .readLine = nullptr, .readLinePrompted = nullptr, .readInteger = nullptr, .readReal = nullptr,
        .readDeclare = nullptr, .readAssign = nullptr,
        // A text goes into a char buffer (see cStrings).
        .readInto = {nullptr, "scanf(\"%d\", &%1);", "scanf(\"%lf\", &%1);"},
        .readDeclareTypes = {nullptr, "int", "double"},
        .readTypes = {"char*", "int", "double"}, .readFixesType = true, .numericInputIsWhole = false, .readsDeclaredType = true,
        .printForm = nullptr, .printOperandJoin = nullptr, .printReal = nullptr,
        .ifElse = C_IF_ELSE, .caseChain = {"if (%1) {", "else if (%1) {", "else {", "}", nullptr}, .hasSwitch = false,
        .whileOpen = C_WHILE, .foreverOpen = "while (1) {", .loopClose = "}", .doOpen = "do {", .doClose = C_DO_CLOSE,
        .forOpen = C_FOR, .emptyBlock = nullptr, .stopLine = "return 0;", .exitLine = "return 0;",
        .dispatchStart = "int _node = %1;", .dispatchGo = "_node = %1;", .dispatchOpen = C_DISPATCH_OPEN,
        .dispatchFirstCase = C_DISPATCH_CASE, .dispatchCase = C_DISPATCH_CASE,
        .dispatchCaseClose = C_DISPATCH_CASE_CLOSE, .dispatchClose = C_DISPATCH_CLOSE,
        .bodyDepth = 1,
        .programHead = "#include <stdio.h>\n#include <stdlib.h>\n#include <string.h>\n#include <math.h>\n#include <stdbool.h>",
        .inputImport = nullptr, .mathImport = nullptr, .floatTextImport = nullptr, .floatTextSetup = nullptr,
        // Where a text joins pieces that include the variable it goes to.
        .concatHelper = "char _buf[256];",
        .promptHelper = nullptr, .numberHelper = nullptr,
        .varBlock = false, .programOpen = "int main() {", .programClose = "}",
        .programEnd = ProgramEnd::returnZero, .finalLine = "return 0;", .codeInsideFrameOnly = false, .cStrings = true,
    },
    {
        .name = "js", .label = "JavaScript", .extension = "js", .indentWidth = 8,
        .lineComment = "// ", .commentOpen = "// ", .commentClose = "",
        .statementEnd = "", .assignSymbol = "=", .variableSigil = "", .hasIncrement = true, .hasCompoundAssign = true, .blockScoped = true,
        .literalQuotes = LiteralQuotes::asWritten, .printedQuotes = QuoteEscape::fullBackslashSingle,
        .escapeDollar = false, .emptyText = "\"\"",
        .andOp = nullptr, .orOp = nullptr, .notEqualOp = nullptr, .equalOp = nullptr, .modOp = nullptr, .notOp = nullptr,
        .notForm = "!(%1)", .wholeDivideForm = "Math.trunc(%1 / %2)", .remainderForm = "(%1 % %2 + %3) % %3",
        .absForm = "Math.abs(%1)", .groupComparisons = false, .concatOp = nullptr,
        .toTextCall = nullptr, .toTextSuffix = nullptr, .toTextWithoutQuotes = false, .realFromWhole = nullptr,
        .mathNames = MathNames::mathObject, .piName = "Math.PI", .trueName = nullptr, .falseName = nullptr,
        .textEquality = TextEquality::operators, .caseEquals = " == ",
        .inferredTypes = {"let", "let", "let", "let", "let"},
        .kindTypes = NO_TYPES, .kindZeros = NO_TYPES,
        .declareForm = "let %2 = %3;", .hoistForm = "let %2;",
        .promptForm = nullptr, .promptEscape = QuoteEscape::backslashDouble,
        .readLine = "prompt()", .readLinePrompted = "prompt(\"%1\")",
        .readInteger = "Number(%1)", .readReal = "Number(%1)",
        .readDeclare = "let ", .readAssign = "%1 = %2;",
        .readInto = {nullptr, nullptr, nullptr}, .readDeclareTypes = {nullptr, nullptr, nullptr},
        .readTypes = {"", "", ""}, .readFixesType = false, .numericInputIsWhole = false, .readsDeclaredType = false,
        .printForm = "console.log(%1);", .printOperandJoin = nullptr, .printReal = nullptr,
        .ifElse = C_IF_ELSE, .caseChain = NO_CHAIN, .hasSwitch = true,
        .whileOpen = C_WHILE, .foreverOpen = "while (true) {", .loopClose = "}", .doOpen = "do {", .doClose = C_DO_CLOSE,
        .forOpen = C_FOR, .emptyBlock = nullptr, .stopLine = "// stop", .exitLine = "process.exit(0);",
        .dispatchStart = "let _node = %1;", .dispatchGo = "_node = %1;", .dispatchOpen = C_DISPATCH_OPEN,
        .dispatchFirstCase = C_DISPATCH_CASE, .dispatchCase = C_DISPATCH_CASE,
        .dispatchCaseClose = C_DISPATCH_CASE_CLOSE, .dispatchClose = C_DISPATCH_CLOSE,
        .bodyDepth = 0, .programHead = "// Generated JavaScript (Node.js/browser adaptations may be needed)",
        .inputImport = nullptr, .mathImport = nullptr, .floatTextImport = nullptr, .floatTextSetup = nullptr, .concatHelper = nullptr,
        // Node.js has no prompt(); read a line from standard input there.
        .promptHelper =
            "const prompt = globalThis.prompt ?? ((q = '') => { process.stdout.write(q); const fs = require('fs'); "
            "const b = Buffer.alloc(1), bytes = []; while (fs.readSync(0, b, 0, 1) === 1 && b[0] !== 10) bytes.push(b[0]); "
            "return Buffer.from(bytes).toString().replace(/\\r$/, ''); });",
        .numberHelper = nullptr,
        .varBlock = false, .programOpen = nullptr, .programClose = nullptr,
        .programEnd = ProgramEnd::asWritten, .finalLine = nullptr, .codeInsideFrameOnly = false, .cStrings = false,
    },
    {
        .name = "php", .label = "PHP", .extension = "php", .indentWidth = 2,
        .lineComment = "// ", .commentOpen = "// ", .commentClose = "",
        .statementEnd = ";", .assignSymbol = "=", .variableSigil = "$", .hasIncrement = true, .hasCompoundAssign = true, .blockScoped = false,
        .literalQuotes = LiteralQuotes::asWritten, .printedQuotes = QuoteEscape::fullBackslashSingle,
        .escapeDollar = false, .emptyText = "\"\"",
        .andOp = nullptr, .orOp = nullptr, .notEqualOp = nullptr, .equalOp = nullptr, .modOp = nullptr, .notOp = nullptr,
        .notForm = "!(%1)", .wholeDivideForm = "intdiv(%1, %2)", .remainderForm = "(%1 % %2 + %3) % %3",
        .absForm = "abs(%1)", .groupComparisons = false, .concatOp = " . ",
        .toTextCall = nullptr, .toTextSuffix = nullptr, .toTextWithoutQuotes = false, .realFromWhole = nullptr,
        .mathNames = MathNames::plain, .piName = "M_PI", .trueName = nullptr, .falseName = nullptr,
        .textEquality = TextEquality::operators, .caseEquals = " == ",
        .inferredTypes = UNTYPED,
        .kindTypes = NO_TYPES, .kindZeros = NO_TYPES,
        .declareForm = nullptr, .hoistForm = nullptr,
        .promptForm = "echo '%1 ';", .promptEscape = QuoteEscape::backslashSingle,
        .readLine = "trim(fgets(STDIN))", .readLinePrompted = nullptr,
        .readInteger = "%1", .readReal = "%1",
        .readDeclare = "", .readAssign = "%1 = %2;",
        .readInto = {nullptr, nullptr, nullptr}, .readDeclareTypes = {nullptr, nullptr, nullptr},
        .readTypes = {"", "", ""}, .readFixesType = false, .numericInputIsWhole = false, .readsDeclaredType = false,
        .printForm = "echo %1 . \"\\n\";", .printOperandJoin = nullptr, .printReal = nullptr,
        .ifElse = C_IF_ELSE, .caseChain = NO_CHAIN, .hasSwitch = true,
        .whileOpen = C_WHILE, .foreverOpen = "while (true) {", .loopClose = "}", .doOpen = "do {", .doClose = C_DO_CLOSE,
        .forOpen = C_FOR, .emptyBlock = nullptr, .stopLine = "// stop", .exitLine = "exit(0);",
        .dispatchStart = "$_node = %1;", .dispatchGo = "$_node = %1;",
        .dispatchOpen = "while ($_node != 0) {\n>switch ($_node) {",
        .dispatchFirstCase = C_DISPATCH_CASE, .dispatchCase = C_DISPATCH_CASE,
        .dispatchCaseClose = C_DISPATCH_CASE_CLOSE, .dispatchClose = ">>default:\n>>>$_node = 0;\n>>>break;\n>}\n}",
        .bodyDepth = 0, .programHead = "<?php",
        .inputImport = nullptr, .mathImport = nullptr, .floatTextImport = nullptr, .floatTextSetup = nullptr, .concatHelper = nullptr,
        .promptHelper = nullptr, .numberHelper = nullptr,
        .varBlock = false, .programOpen = nullptr, .programClose = "?>",
        .programEnd = ProgramEnd::asWritten, .finalLine = nullptr, .codeInsideFrameOnly = true, .cStrings = false,
    },
    {
        .name = "pascal", .label = "Pascal", .extension = "pas", .indentWidth = 2,
        .lineComment = "// ", .commentOpen = "(* ", .commentClose = " *)",
        .statementEnd = ";", .assignSymbol = ":=", .variableSigil = "", .hasIncrement = false, .hasCompoundAssign = false, .blockScoped = false,
        .literalQuotes = LiteralQuotes::pascal, .printedQuotes = QuoteEscape::doubledSingle,
        .escapeDollar = false, .emptyText = "''",
        .andOp = " and ", .orOp = " or ", .notEqualOp = " <> ", .equalOp = " = ", .modOp = " mod ", .notOp = " not ",
        .notForm = "not (%1)", .wholeDivideForm = "%1 div %2", .remainderForm = "(%1 mod %2 + %3) mod %3",
        .absForm = "abs(%1)", .groupComparisons = true, .concatOp = nullptr,
        .toTextCall = nullptr, .toTextSuffix = nullptr, .toTextWithoutQuotes = false, .realFromWhole = nullptr,
        .mathNames = MathNames::plain, .piName = nullptr, .trueName = nullptr, .falseName = nullptr,
        .textEquality = TextEquality::operators, .caseEquals = " = ",
        .inferredTypes = {"integer", "real", "boolean", "string", "real"},
        .kindTypes = {"integer", "real", "string", "boolean"},
        .kindZeros = NO_TYPES,
        .declareForm = nullptr, .hoistForm = nullptr,
        .promptForm = "write('%1 ');", .promptEscape = QuoteEscape::doubledSingle,
        .readLine = nullptr, .readLinePrompted = nullptr, .readInteger = nullptr, .readReal = nullptr,
        .readDeclare = nullptr, .readAssign = nullptr,
        .readInto = {"readln(%1);", "readln(%1);", "readln(%1);"}, .readDeclareTypes = {nullptr, nullptr, nullptr},
        .readTypes = {"string", "integer", "real"}, .readFixesType = true, .numericInputIsWhole = false, .readsDeclaredType = true,
        // writeln would print a real in scientific notation.
        .printForm = "writeln(%1);", .printOperandJoin = ", ", .printReal = "FloatToStr(%1)",
        .ifElse = {"if (%1) then begin", "end else if (%1) then begin", "end else begin", nullptr, "end;"},
        .caseChain = {"if (%1) then begin", "end else if (%1) then begin", "end else begin", nullptr, "end;"},
        .hasSwitch = false,
        .whileOpen = "while (%1) do begin", .foreverOpen = "while true do begin", .loopClose = "end;",
        .doOpen = "repeat", .doClose = "until not (%1);",
        .forOpen = nullptr, .emptyBlock = nullptr, .stopLine = "// stop", .exitLine = "halt;",
        .dispatchStart = "_node := %1;", .dispatchGo = "_node := %1;",
        .dispatchOpen = "while _node <> 0 do begin\n>case _node of",
        .dispatchFirstCase = ">>%1: begin", .dispatchCase = ">>%1: begin", .dispatchCaseClose = ">>end;",
        .dispatchClose = ">else\n>>_node := 0;\n>end;\nend;",
        // fpc's default mode has a 16-bit integer (1 + ... + 1000 wraps); objfpc's
        // has 32 bits, and the app's Pascal runner reads the line as a comment.
        .bodyDepth = 1, .programHead = "{$mode objfpc}\nprogram FlowchartApp;",
        .inputImport = nullptr, .mathImport = nullptr,
        // No crt: it wraps redirected output at 80 columns.
        .floatTextImport = "uses sysutils;", .floatTextSetup = nullptr, .concatHelper = nullptr, .promptHelper = nullptr, .numberHelper = nullptr,
        .varBlock = true, .programOpen = "begin", .programClose = "end.",
        .programEnd = ProgramEnd::asWritten, .finalLine = nullptr, .codeInsideFrameOnly = false, .cStrings = false,
    },
    {
        .name = "python", .label = "Python", .extension = "py", .indentWidth = 8,
        .lineComment = "# ", .commentOpen = "# ", .commentClose = "",
        .statementEnd = "", .assignSymbol = "=", .variableSigil = "", .hasIncrement = false, .hasCompoundAssign = true, .blockScoped = false,
        .literalQuotes = LiteralQuotes::asWritten, .printedQuotes = QuoteEscape::fullBackslashSingle,
        .escapeDollar = false, .emptyText = "\"\"",
        .andOp = " and ", .orOp = " or ", .notEqualOp = nullptr, .equalOp = nullptr, .modOp = nullptr, .notOp = " not ",
        .notForm = "not (%1)", .wholeDivideForm = "int(%1 / %2)", .remainderForm = "%1 % %3",
        .absForm = "abs(%1)", .groupComparisons = false, .concatOp = nullptr,
        .toTextCall = "str", .toTextSuffix = nullptr, .toTextWithoutQuotes = false, .realFromWhole = ".0",
        .mathNames = MathNames::plain, .piName = nullptr, .trueName = "True", .falseName = "False",
        .textEquality = TextEquality::operators, .caseEquals = " == ",
        .inferredTypes = UNTYPED,
        .kindTypes = NO_TYPES, .kindZeros = NO_TYPES,
        .declareForm = nullptr, .hoistForm = nullptr,
        .promptForm = nullptr, .promptEscape = QuoteEscape::backslashSingle,
        .readLine = "input()", .readLinePrompted = "input('%1 ')",
        .readInteger = "_num(%1)", .readReal = "_num(%1)",
        .readDeclare = "", .readAssign = "%1 = %2",
        .readInto = {nullptr, nullptr, nullptr}, .readDeclareTypes = {nullptr, nullptr, nullptr},
        .readTypes = {"", "", ""}, .readFixesType = false, .numericInputIsWhole = false, .readsDeclaredType = false,
        .printForm = "print(%1)", .printOperandJoin = nullptr, .printReal = nullptr,
        .ifElse = {"if (%1):", "elif (%1):", "else:", nullptr, nullptr},
        .caseChain = {"if (%1):", "elif (%1):", "else:", nullptr, nullptr},
        .hasSwitch = false,
        .whileOpen = "while (%1):", .foreverOpen = "while True:", .loopClose = nullptr,
        .doOpen = "while True:", .doClose = ">if not (%1):\n>>break",
        .forOpen = nullptr, .emptyBlock = "pass", .stopLine = "# stop", .exitLine = "raise SystemExit",
        .dispatchStart = "_node = %1", .dispatchGo = "_node = %1", .dispatchOpen = "while _node != 0:",
        .dispatchFirstCase = ">if _node == %1:", .dispatchCase = ">elif _node == %1:", .dispatchCaseClose = nullptr,
        .dispatchClose = ">else:\n>>_node = 0",
        .bodyDepth = 0, .programHead = nullptr, .inputImport = nullptr, .mathImport = "from math import *",
        .floatTextImport = nullptr, .floatTextSetup = nullptr, .concatHelper = nullptr, .promptHelper = nullptr,
        .numberHelper = "def _num(v):\n>try:\n>>return int(v)\n>except ValueError:\n>>return float(v)\n",
        .varBlock = false, .programOpen = nullptr, .programClose = nullptr,
        .programEnd = ProgramEnd::asWritten, .finalLine = nullptr, .codeInsideFrameOnly = false, .cStrings = false,
    },
    {
        .name = "ruby", .label = "Ruby", .extension = "rb", .indentWidth = 2,
        .lineComment = "# ", .commentOpen = "# ", .commentClose = "",
        .statementEnd = "", .assignSymbol = "=", .variableSigil = "", .hasIncrement = false, .hasCompoundAssign = true, .blockScoped = false,
        .literalQuotes = LiteralQuotes::asWritten, .printedQuotes = QuoteEscape::fullBackslashSingle,
        .escapeDollar = false, .emptyText = "\"\"",
        .andOp = " && ", .orOp = " || ", .notEqualOp = nullptr, .equalOp = nullptr, .modOp = nullptr, .notOp = " ! ",
        .notForm = "!(%1)", .wholeDivideForm = "%1.fdiv(%2).truncate", .remainderForm = "%1 % %3",
        .absForm = "(%1).abs", .groupComparisons = false, .concatOp = nullptr,
        .toTextCall = nullptr, .toTextSuffix = ".to_s", .toTextWithoutQuotes = true, .realFromWhole = ".0",
        .mathNames = MathNames::mathModule, .piName = "Math::PI", .trueName = nullptr, .falseName = nullptr,
        .textEquality = TextEquality::operators, .caseEquals = " == ",
        .inferredTypes = UNTYPED,
        .kindTypes = NO_TYPES, .kindZeros = NO_TYPES,
        .declareForm = nullptr, .hoistForm = nullptr,
        .promptForm = "print '%1 '", .promptEscape = QuoteEscape::backslashSingle,
        .readLine = "gets&.chomp", .readLinePrompted = nullptr,
        .readInteger = "_num(%1)", .readReal = "_num(%1)",
        .readDeclare = "", .readAssign = "%1 = %2",
        .readInto = {nullptr, nullptr, nullptr}, .readDeclareTypes = {nullptr, nullptr, nullptr},
        .readTypes = {"", "", ""}, .readFixesType = false, .numericInputIsWhole = false, .readsDeclaredType = false,
        .printForm = "puts %1", .printOperandJoin = nullptr, .printReal = nullptr,
        .ifElse = {"if (%1)", "elsif (%1)", "else", nullptr, "end"},
        .caseChain = {"if (%1)", "elsif (%1)", "else", nullptr, "end"},
        .hasSwitch = false,
        .whileOpen = "while (%1)", .foreverOpen = "while true", .loopClose = "end",
        .doOpen = "loop do", .doClose = ">break unless (%1)\nend",
        .forOpen = nullptr, .emptyBlock = nullptr, .stopLine = "# stop", .exitLine = "exit",
        .dispatchStart = "_node = %1", .dispatchGo = "_node = %1", .dispatchOpen = "while _node != 0\n>case _node",
        .dispatchFirstCase = ">when %1", .dispatchCase = ">when %1", .dispatchCaseClose = nullptr,
        .dispatchClose = ">else\n>>_node = 0\n>end\nend",
        .bodyDepth = 0, .programHead = nullptr, .inputImport = nullptr, .mathImport = nullptr,
        .floatTextImport = nullptr, .floatTextSetup = nullptr, .concatHelper = nullptr, .promptHelper = nullptr,
        .numberHelper = "def _num(v)\n>Integer(v, 10) rescue Float(v)\nend\n",
        .varBlock = false, .programOpen = nullptr, .programClose = nullptr,
        .programEnd = ProgramEnd::asWritten, .finalLine = nullptr, .codeInsideFrameOnly = false, .cStrings = false,
    },
    {
        .name = "vb", .label = "VB", .extension = "vb", .indentWidth = 2,
        .lineComment = "' ", .commentOpen = "' ", .commentClose = "",
        .statementEnd = "", .assignSymbol = "=", .variableSigil = "", .hasIncrement = false, .hasCompoundAssign = true, .blockScoped = true,
        .literalQuotes = LiteralQuotes::doubled, .printedQuotes = QuoteEscape::doubledDouble,
        .escapeDollar = false, .emptyText = "\"\"",
        .andOp = " And ", .orOp = " Or ", .notEqualOp = " <> ", .equalOp = " = ", .modOp = " Mod ", .notOp = " Not ",
        .notForm = "Not (%1)", .wholeDivideForm = "%1 \\ %2", .remainderForm = "(%1 Mod %2 + %3) Mod %3",
        .absForm = "Math.Abs(%1)", .groupComparisons = false, .concatOp = " & ",
        .toTextCall = nullptr, .toTextSuffix = nullptr, .toTextWithoutQuotes = false, .realFromWhole = nullptr,
        .mathNames = MathNames::plain, .piName = nullptr, .trueName = nullptr, .falseName = nullptr,
        .textEquality = TextEquality::operators, .caseEquals = " = ",
        .inferredTypes = UNTYPED,
        .kindTypes = NO_TYPES, .kindZeros = NO_TYPES,
        .declareForm = "Dim %2 = %3", .hoistForm = "Dim %2",
        .promptForm = "Console.Write(\"%1 \")", .promptEscape = QuoteEscape::doubledDouble,
        .readLine = "Console.ReadLine()", .readLinePrompted = nullptr,
        .readInteger = "CInt(%1)", .readReal = "Val(%1)",
        .readDeclare = "Dim ", .readAssign = "%1 = %2",
        .readInto = {nullptr, nullptr, nullptr}, .readDeclareTypes = {nullptr, nullptr, nullptr},
        .readTypes = {"", "", ""}, .readFixesType = false, .numericInputIsWhole = false, .readsDeclaredType = false,
        .printForm = "Console.WriteLine(%1)", .printOperandJoin = nullptr, .printReal = nullptr,
        .ifElse = {"If (%1) Then", "ElseIf (%1) Then", "Else", nullptr, "End If"},
        .caseChain = {"If (%1) Then", "ElseIf (%1) Then", "Else", nullptr, "End If"},
        .hasSwitch = false,
        .whileOpen = "Do While (%1)", .foreverOpen = "Do", .loopClose = "Loop",
        .doOpen = "Do", .doClose = "Loop While (%1)",
        .forOpen = nullptr, .emptyBlock = nullptr, .stopLine = "' stop", .exitLine = "Return",
        .dispatchStart = "Dim _node As Integer = %1", .dispatchGo = "_node = %1",
        .dispatchOpen = "Do While _node <> 0\n>Select Case _node",
        .dispatchFirstCase = ">>Case %1", .dispatchCase = ">>Case %1", .dispatchCaseClose = nullptr,
        .dispatchClose = ">>Case Else\n>>>_node = 0\n>End Select\nLoop",
        .bodyDepth = 2, .programHead = nullptr, .inputImport = nullptr, .mathImport = nullptr,
        .floatTextImport = nullptr, .floatTextSetup = nullptr, .concatHelper = nullptr, .promptHelper = nullptr, .numberHelper = nullptr,
        .varBlock = false, .programOpen = "Module FlowchartApp\n>Sub Main()", .programClose = ">End Sub\nEnd Module",
        .programEnd = ProgramEnd::asWritten, .finalLine = nullptr, .codeInsideFrameOnly = false, .cStrings = false,
    },
    {
        .name = "csharp", .label = "C#", .extension = "cs", .indentWidth = 2,
        .lineComment = "// ", .commentOpen = "// ", .commentClose = "",
        .statementEnd = ";", .assignSymbol = "=", .variableSigil = "", .hasIncrement = true, .hasCompoundAssign = true, .blockScoped = true,
        .literalQuotes = LiteralQuotes::doubled, .printedQuotes = QuoteEscape::fullBackslashDouble,
        .escapeDollar = false, .emptyText = "\"\"",
        .andOp = nullptr, .orOp = nullptr, .notEqualOp = nullptr, .equalOp = nullptr, .modOp = nullptr, .notOp = nullptr,
        .notForm = "!(%1)", .wholeDivideForm = nullptr, .remainderForm = "(%1 % %2 + %3) % %3",
        .absForm = "Math.Abs(%1)", .groupComparisons = false, .concatOp = nullptr,
        .toTextCall = nullptr, .toTextSuffix = nullptr, .toTextWithoutQuotes = false, .realFromWhole = nullptr,
        .mathNames = MathNames::mathCapitalised, .piName = "Math.PI", .trueName = nullptr, .falseName = nullptr,
        .textEquality = TextEquality::operators, .caseEquals = " == ",
        .inferredTypes = {"int", "double", "bool", "string", "var"},
        .kindTypes = {"int", "double", "string", "bool"},
        .kindZeros = {"0", "0", "\"\"", "false"},
        .declareForm = "%1 %2 = %3;", .hoistForm = "%1 %2 = %3;",
        .promptForm = "Console.Write(\"%1 \");", .promptEscape = QuoteEscape::backslashDouble,
        .readLine = "Console.ReadLine()", .readLinePrompted = nullptr,
        .readInteger = "int.Parse(%1)",
        .readReal = "double.Parse(%1, System.Globalization.CultureInfo.InvariantCulture)",
        .readDeclare = "var ", .readAssign = "%1 = %2;",
        .readInto = {nullptr, nullptr, nullptr}, .readDeclareTypes = {nullptr, nullptr, nullptr},
        .readTypes = {"", "", ""}, .readFixesType = false, .numericInputIsWhole = false, .readsDeclaredType = true,
        .printForm = "Console.WriteLine(%1);", .printOperandJoin = nullptr, .printReal = nullptr,
        .ifElse = C_IF_ELSE, .caseChain = NO_CHAIN, .hasSwitch = true,
        .whileOpen = C_WHILE, .foreverOpen = "while (true) {", .loopClose = "}", .doOpen = "do {", .doClose = C_DO_CLOSE,
        .forOpen = C_FOR, .emptyBlock = nullptr, .stopLine = "// stop", .exitLine = "return;",
        .dispatchStart = "int _node = %1;", .dispatchGo = "_node = %1;", .dispatchOpen = C_DISPATCH_OPEN,
        .dispatchFirstCase = C_DISPATCH_CASE, .dispatchCase = C_DISPATCH_CASE,
        .dispatchCaseClose = C_DISPATCH_CASE_CLOSE, .dispatchClose = C_DISPATCH_CLOSE,
        .bodyDepth = 2, .programHead = nullptr, .inputImport = nullptr, .mathImport = nullptr,
        .floatTextImport = nullptr, .floatTextSetup = nullptr, .concatHelper = nullptr, .promptHelper = nullptr, .numberHelper = nullptr,
        .varBlock = false, .programOpen = "using System;\nclass Program {\n>static void Main() {", .programClose = ">}\n}",
        .programEnd = ProgramEnd::asWritten, .finalLine = nullptr, .codeInsideFrameOnly = false, .cStrings = false,
    },
};

// Guards the indexing in syntaxOf: a language added to the list without a row stops the build. It
// compares counts only, so two rows in swapped places would still compile and each language would
// get the other's syntax. A field left out of a row isn't caught here either; it just takes its
// default value.
static_assert(std::size(kSyntax) == kAllTargetLangs.size(), "one syntax row per language");

// The room a form's text takes with its slots filled once each.
qsizetype filledSize(QLatin1StringView form, std::initializer_list<QString> values) {
  // The slot marks, '>' marks and line breaks are counted as well, though the marks don't reach
  // the output, so the figure usually lies a little high. It only serves to reserve memory, and a
  // wrong figure costs time but never changes the text.
  qsizetype size = form.size();
  // Each value counts once even if the form uses it twice, as %3 in "(%1 % %2 + %3) % %3", or not
  // at all, as %1 in "let %2;". With a long repeated value the string simply grows past the
  // reserved room.
  for (const QString& v : values) size += v.size();
  return size;
}

// Appends the form's line (without its '>' marks) with its slots filled; the
// forms are ASCII, copied in runs between the slots.
void appendFilled(QString& out, QLatin1StringView line, std::initializer_list<QString> values) {
  // Start of the text not yet copied. Everything in the line before this position has already gone
  // to the output, either as it stood or as a value.
  qsizetype from = 0;
  // A slot mark needs two characters, so the scan stops one short of the end, which keeps the look
  // at i + 1 inside the line. The sizes are signed, so an empty line makes no pass at all.
  for (qsizetype i = 0; i + 1 < line.size(); ++i) {
    // A '%' not followed by 1 to 9 is ordinary text. This is what lets the C forms keep their own
    // percent signs: in "scanf(\"%d\", &%1);" the %d stays and only %1 is filled. Slot numbers
    // have one digit, so %12 would mean slot 1 followed by a 2.
    if (line[i] != '%' || line[i + 1] < '1' || line[i + 1] > '9') continue;
    // Slots count from 1 and the list from 0, so "%2" gives '2' - '1' = 1. The test above limits
    // the result to 0 to 8.
    const qsizetype slot = line[i + 1].unicode() - '1';
    // A slot with no value stays in the output as written and the read past the list's end is
    // avoided. Since from doesn't move, the mark is copied with the next run: "%1 %2" with the
    // single value "a" gives "a %2".
    if (slot >= qsizetype(values.size())) continue;
    // The run is empty when a slot opens the line or directly follows another slot, and then
    // nothing is added.
    out += line.sliced(from, i - from);
    // The value goes straight to the output and is never scanned for slots, so a user's text
    // containing "%1" survives as it is. Chained calls of QString::arg would fill such a mark with
    // a later value. A slot may come up again: the values -7, 3 and 3 turn "(%1 % %2 + %3) % %3"
    // into "(-7 % 3 + 3) % 3", which C works out as (-1 + 3) % 3 = 2.
    out += *(values.begin() + slot);
    // Steps onto the digit here and lets the loop's own step pass it. In "%1 %2 = %3;" the first
    // slot is found at 0, i becomes 1, from becomes 2, and the next pass looks at position 2, the
    // blank.
    from = ++i + 1;
  }
  // Copies what follows the last slot, or the whole line if it had none. When a slot ends the
  // line, from equals its size and the slice is empty, which sliced allows.
  out += line.sliced(from);
}

}  // namespace

// The enumerator's number is the row's index, with no range check, so lang has to be one of the
// listed languages. The reference points into the constant table and stays valid for the whole
// run; callers needn't copy the row.
const LangSyntax& syntaxOf(TargetLang lang) { return kSyntax[static_cast<int>(lang)]; }

// Gives the position in the four-entry lists kindTypes and kindZeros: whole number, real, text,
// boolean. For C++ that reads "int", "double", "std::string", "bool". The other type lists are
// ordered differently, so this result must not index them: inferredTypes has boolean before text,
// and readTypes begins with text.
int kindColumn(ValueKind kind) {
  switch (kind) {
    case ValueKind::integer: return 0;
    // Text is column 2 here but entry 3 in inferredTypes, and boolean is the other way round.
    // Changing these numbers means reordering kindTypes and kindZeros in every row.
    case ValueKind::text: return 2;
    case ValueKind::boolean: return 3;
    // Each remaining kind falls into the real column, so a kind added later is declared as a real
    // number until it gets a case of its own. The result stays within 0 to 3 whatever comes in.
    default: return 1;
  }
}

// Builds whole output lines: the form is cut at its line breaks, and each piece is indented by
// depth plus its own '>' marks, filled, and ended with a line break. At depth 1 and an indent of
// 2, ">}\n}" gives "}" after four blanks and then "}" after two. The same values serve every line
// of the form.
QString fillForm(const char* form, int depth, int indentWidth, std::initializer_list<QString> values) {
  QString out;
  // A null form means the language has nothing to write at this point, and the result is empty,
  // without even a line break. An empty form is different: it passes this test and yields one
  // blank line.
  if (!form) return out;
  // The view only points at the form's characters, so cutting lines off it copies nothing. The
  // form has to end with a null character, as the table's literals do.
  QLatin1StringView rest(form);
  // Adds room for the indentation of about four lines, one level deeper than asked. It is an
  // estimate: longer forms such as the five-line dispatch close may make the string grow.
  out.reserve(filledSize(rest, values) + 4 * (depth + 1) * indentWidth);
  // The exit sits at the end of the body because the last line has no line break after it and must
  // still be written. Each form that isn't null thus gives at least one line.
  while (true) {
    // A result of -1 means that no line break is left and this is the last line.
    const qsizetype end = rest.indexOf('\n');
    // Takes the line without its break, which is written again below after the filled text.
    QLatin1StringView line = end < 0 ? rest : rest.first(end);
    // Marks are counted afresh for each line and don't add up from one to the next. In
    // C_DISPATCH_CLOSE the counts run 2, 3, 3, 1, 0, so at depth 1 with an indent of 8 the lines
    // start after 24, 32, 32, 16 and 8 blanks.
    int extra = 0;
    while (extra < line.size() && line[extra] == '>') ++extra;
    // Only the marks at the start are dropped; a '>' further on, as in the closing "?>" of PHP, is
    // program text and stays. This has to come before the test for an empty line, so that a line
    // made of marks alone gets no blanks.
    line = line.sliced(extra);
    // An empty line stays empty: no blanks at its end.
    if (!line.isEmpty()) out.resize(out.size() + (depth + extra) * indentWidth, u' ');
    // The form was split before its slots are filled, so a line break inside a value goes out as
    // it is, and the text after it gets no indentation. A value that should follow the indentation
    // has to be a single line.
    appendFilled(out, line, values);
    // The last line is ended too, so results can be put one after another without adding breaks
    // between them.
    out += u'\n';
    // Checked only after the line has been written; leaving earlier would lose the last line of
    // each form, and all of a one-line form.
    if (end < 0) break;
    // If the break was the form's last character, the rest is now empty and the next pass writes a
    // blank line. Python's and Ruby's numberHelper end in a line break and so leave a blank line
    // after the function.
    rest = rest.sliced(end + 1);
  }
  return out;
}

// The counterpart of fillForm for pieces of a line, such as an expression placed inside another
// form: no indentation and no line break at the end. "Math.trunc(%1 / %2)" with "a" and "b" gives
// "Math.trunc(a / b)". A result can be passed on as a value to a further call, because values
// aren't scanned again.
QString fillLine(const char* form, std::initializer_list<QString> values) {
  QString out;
  // With a null form the values are dropped and the result is empty. Where a row uses null for "no
  // special form", the caller has to test the field itself if it wants the plain value back.
  if (!form) return out;
  // The form is taken as one line. Marks and line breaks have no meaning here and would be copied
  // into the result, so a form with leading '>' belongs to fillForm.
  const QLatin1StringView line(form);
  // Slot marks count in this figure, so with each slot used at most once the reserved room is
  // enough: "(%1).abs()" has 10 characters, and with "x" 11 are reserved for the 9 of "(x).abs()".
  out.reserve(filledSize(line, values));
  appendFilled(out, line, values);
  return out;
}

// Makes text fit between the quotes of a target language's literal. The quotes themselves aren't
// added, and only the quote the chosen style names is changed, so the style must match the quote
// the form uses. A '$' is left alone too; that is why the rows carry a separate escapeDollar flag,
// set for Dart.
QString escapeText(const QString& text, QuoteEscape escape) {
  // Works on a copy, since replace changes the string in place and the caller's text must stay as
  // it was. Qt shares the data until the first change, so text without anything to escape costs
  // little.
  QString t = text;
  // There is no default case, so a compiler that warns about unhandled enumerators can point here
  // when a new style is added.
  switch (escape) {
    // Only the quote gets a backslash; backslashes already in the text remain, so a typed \n still
    // reaches the target language as an escape sequence. The rows use this style and the next for
    // prompts, and the full styles for printed text.
    case QuoteEscape::backslashSingle: return t.replace(u'\'', QStringLiteral("\\'"));
    // The same rule for double quotes: say "hi" becomes say \"hi\", and single quotes are left as
    // they are.
    case QuoteEscape::backslashDouble: return t.replace(u'"', QStringLiteral("\\\""));
    case QuoteEscape::fullBackslashSingle:
      // Backslashes must be doubled before the quote gets its own. C:\it's becomes C:\\it's and
      // then C:\\it\'s. In the other order the backslash just added would be doubled too, giving
      // \\' where the quote ends the literal early.
      return t.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    case QuoteEscape::fullBackslashDouble:
      // The order matters here for the same reason. A text that is a backslash followed by a
      // double quote comes out as two backslashes, then a backslash and the quote, which the
      // target language reads back as the original two characters.
      return t.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    // Pascal's way: it's becomes it''s. A backslash has no special meaning in a Pascal string, so
    // it needs no treatment.
    case QuoteEscape::doubledSingle: return t.replace(u'\'', QStringLiteral("''"));
    // The VB counterpart: say "hi" becomes say ""hi"". Here too backslashes are plain characters
    // and stay single.
    case QuoteEscape::doubledDouble: return t.replace(u'"', QStringLiteral("\"\""));
  }
  // Reached only by a value outside the styles above; the text then comes back unchanged. It also
  // gives the function a result on each path.
  return t;
}

}  // namespace codegen
