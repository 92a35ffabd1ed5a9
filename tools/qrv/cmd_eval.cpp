// qrv eval / qrv cond: the flowchart expression and condition languages.

#include "qrv_command.h"
#include "services/execution/condition_evaluator.h"
#include "services/execution/expression_evaluator.h"
#include "services/execution/prep_statement_parser.h"

namespace {

// --var name=value (values read as typed answers: 5, 2.5, ya, teks);
// --division c|python|dart. False with a message on a bad option.
bool takeCommonOptions(QStringList& args, VariableMap& vars, DivisionMode& division) {
  for (const QString& spec : qrv::takeAll(args, QStringLiteral("--var"))) {
    const qsizetype eq = spec.indexOf(u'=');
    // Rejects both a missing sign (-1) and an empty name (0). Only the first sign splits, so a=b=c
    // sets a to the text b=c, and x= passes with an empty value.
    if (eq <= 0) {
      qrv::err() << "error: --var wants name=value, got \"" << spec << "\"\n";
      return false;
    }
    vars.set(spec.left(eq), parseFlowInputScalar(spec.mid(eq + 1)));
  }
  // Without the option, division keeps the value the caller set, which is C style in both
  // commands.
  if (const auto mode = qrv::takeOption(args, QStringLiteral("--division"))) {
    if (*mode == u"c") division = DivisionMode::cStyle;
    else if (*mode == u"python") division = DivisionMode::pythonStyle;
    else if (*mode == u"dart") division = DivisionMode::dartStyle;
    else {
      qrv::err() << "error: --division is c, python or dart\n";
      return false;
    }
  }
  // Must come after the options are taken out, since whatever is left counts as text. An
  // expression with spaces therefore has to be quoted in the shell to arrive as one argument.
  if (args.size() != 1) {
    qrv::err() << "error: give exactly one text to evaluate\n";
    return false;
  }
  return true;
}

// Works on a copy because takeCommonOptions removes what it reads. The value is computed before
// anything is written, so an EvalError leaves standard output empty and gives status 1, against 2
// for bad options.
int runEval(const QStringList& input) {
  QStringList args = input;
  VariableMap vars;
  DivisionMode division = DivisionMode::cStyle;
  if (!takeCommonOptions(args, vars, division)) return 2;
  try {
    qrv::out() << valueText(evaluateExpression(args.first(), vars, nullptr, division)) << "\n";
    return 0;
  } catch (const EvalError& e) {
    qrv::err() << "error: " << e.message() << "\n";
    return 1;
  }
}

// Follows the same steps as runEval, but a false condition is still a success with status 0;
// callers must read the printed word, not the exit status.
int runCond(const QStringList& input) {
  QStringList args = input;
  VariableMap vars;
  DivisionMode division = DivisionMode::cStyle;
  if (!takeCommonOptions(args, vars, division)) return 2;
  try {
    qrv::out() << (evaluateCondition(args.first(), vars, nullptr, division) ? "true" : "false") << "\n";
    return 0;
  } catch (const EvalError& e) {
    qrv::err() << "error: " << e.message() << "\n";
    return 1;
  }
}

}  // namespace

QRV_COMMAND("eval", "eval EXPR [--var name=value ...] [--division c|python|dart]",
            "evaluate a flowchart expression and print its value", runEval);
QRV_COMMAND("cond", "cond COND [--var name=value ...] [--division c|python|dart]",
            "evaluate a flowchart condition and print true or false", runCond);
