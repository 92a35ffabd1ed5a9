// Fuzzes the flowchart languages: any text, as an expression, a condition, a
// user-function body, a node text to split and a typed answer, must give a
// value or an EvalError — never a crash, a hang or undefined behaviour.

#include <QString>
#include <cstddef>
#include <cstdint>

#include "services/execution/condition_evaluator.h"
#include "services/execution/expression_evaluator.h"
#include "services/execution/prep_statement_parser.h"
#include "services/execution/user_function_interpreter.h"

namespace {

VariableMap makeVariables() {
  VariableMap v;
  v.set(QStringLiteral("x"), Value::integer(4));
  v.set(QStringLiteral("nilai"), Value::real(2.5));
  v.set(QStringLiteral("nama"), Value::text(QStringLiteral("Rp 1.500")));
  v.set(QStringLiteral("ok"), Value::boolean(true));
  v.set(QStringLiteral("m"), Value::integer(INT64_MIN));
  v.set(QStringLiteral("kosong"), Value());
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 16384) return 0;
  const std::uint8_t mode = data[0];
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  static const VariableMap vars = makeVariables();

  UserFunctions fns;
  fns.insert(QStringLiteral("faktorial"),
             UserFunction{{QStringLiteral("n")},
                          {QStringLiteral("if (n <= 1) {"), QStringLiteral("return 1"), QStringLiteral("}"),
                           QStringLiteral("return n * faktorial(n - 1)")}});
  // The input itself as a function body, one line per line of the text. It is
  // not registered, so it cannot call itself twice per line and blow up
  // exponentially (a legitimate, merely slow program).
  const UserFunction body{{QStringLiteral("a"), QStringLiteral("b")}, text.split(u'\n')};

  const DivisionMode division = static_cast<DivisionMode>(mode % 3);
  try {
    switch ((mode / 3) % 5) {
      case 0: evaluateExpression(text, vars, nullptr, division); break;
      case 1: evaluateExpression(text, vars, &fns, division); break;
      case 2: evaluateCondition(text, vars, &fns, division); break;
      case 3: callUserFunction(body, {Value::integer(7), Value::text(QStringLiteral("ya"))}, vars, &fns, division); break;
      case 4:
        for (const QString& s : splitPreparationStatements(text)) stripDeclaredType(s);
        parseFlowInputScalar(text);
        isVerbatimOutputText(text);
        break;
    }
  } catch (const EvalError&) {
  }
  if (userCallDepth() != 0) __builtin_trap();
  return 0;
}
