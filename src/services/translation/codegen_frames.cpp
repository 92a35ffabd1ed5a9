// The lines around the program body, and the order of a generation: analysis,
// the nested walk (again with hoisted declarations when a block declared a
// variable), or the dispatch-loop form.

#include "services/translation/code_generator.h"
#include "services/translation/codegen_writer.h"

#include <QRegularExpression>

namespace codegen {

namespace {

int frameDepth(TargetLang lang) {
  switch (lang) {
    case TargetLang::java:
    case TargetLang::vb:
    case TargetLang::csharp: return 2;
    case TargetLang::js:
    case TargetLang::php:
    case TargetLang::python:
    case TargetLang::ruby: return 0;
    default: return 1;
  }
}

bool isBlockScopedLang(TargetLang lang) {
  switch (lang) {
    case TargetLang::php:
    case TargetLang::pascal:
    case TargetLang::python:
    case TargetLang::ruby: return false;
    default: return true;
  }
}

const QChar kStopMark(1);

}  // namespace

void CodeWriter::resetWalk() {
  out.clear();
  path.clear();
  loops.clear();
  declOrder.clear();
  declTypes.clear();
  allDeclOrder.clear();
  allDeclTypes.clear();
  hoisted.clear();
  hoistedOrder.clear();
  nestedDeclarations.clear();
  usedOutOfScope.clear();
  cTextBuffers.clear();
  blockDepth = 0;
  visits = 0;
  faithful = true;
  overBudget = false;
  usesCConcat = false;
  usesJsPrompt = false;
  usesPascalFloatText = false;
  doWhileByStart.clear();
  registerDoWhiles();
}

QString CodeWriter::declarationLine(const QString& name, ValueKind kind) const {
  auto pick = [&](const char* i, const char* r, const char* t, const char* b) {
    switch (kind) {
      case ValueKind::integer: return QString::fromLatin1(i);
      case ValueKind::text: return QString::fromLatin1(t);
      case ValueKind::boolean: return QString::fromLatin1(b);
      default: return QString::fromLatin1(r);
    }
  };
  switch (lang) {
    case TargetLang::dart: return QStringLiteral("var ") + name + u';';
    case TargetLang::js: return QStringLiteral("let ") + name + u';';
    case TargetLang::vb: return QStringLiteral("Dim ") + name;
    case TargetLang::java:
      return pick("int %1 = 0;", "double %1 = 0;", "String %1 = \"\";", "boolean %1 = false;").arg(name);
    case TargetLang::csharp:
      return pick("int %1 = 0;", "double %1 = 0;", "string %1 = \"\";", "bool %1 = false;").arg(name);
    case TargetLang::cpp:
      return pick("int %1 = 0;", "double %1 = 0;", "std::string %1 = \"\";", "bool %1 = false;").arg(name);
    case TargetLang::c:
      return pick("int %1 = 0;", "double %1 = 0;", "char* %1 = \"\";", "int %1 = 0;").arg(name);
    default: return QString();
  }
}

QString CodeWriter::hoistedTypeText(ValueKind kind) const {
  auto pick = [&](const char* i, const char* r, const char* t, const char* b) {
    switch (kind) {
      case ValueKind::integer: return QString::fromLatin1(i);
      case ValueKind::text: return QString::fromLatin1(t);
      case ValueKind::boolean: return QString::fromLatin1(b);
      default: return QString::fromLatin1(r);
    }
  };
  switch (lang) {
    case TargetLang::c: return pick("int", "double", "char*", "int");
    case TargetLang::cpp: return pick("int", "double", "std::string", "bool");
    case TargetLang::java: return pick("int", "double", "String", "boolean");
    case TargetLang::csharp: return pick("int", "double", "string", "bool");
    default: return QStringLiteral("var");
  }
}

QString CodeWriter::hoistedDeclarations(int depth) const {
  QString text;
  for (const QString& name : hoistedOrder) {
    const QString l = declarationLine(name, kinds.value(name, ValueKind::unknown));
    if (!l.isEmpty()) text += indent(depth) + l + u'\n';
  }
  return text;
}

bool CodeWriter::runWalk() {
  const bool falls = genFrom(start->id, frameDepth(lang));
  return falls;
}

QString CodeWriter::generate() {
  buildTables();
  for (const CgNode& n : graph.nodes) {
    if ((n.shape == CgShape::rounded || n.shape == CgShape::circle) && cgIsStartTitle(n.title)) {
      start = &n;
      break;
    }
  }
  if (!start) {
    QString r = commentFor(QStringLiteral("No Start node found\n"), lang);
    // Every line of a result ends with a line break, the comment's last one too.
    if (!r.endsWith(u'\n')) r += u'\n';
    return r;
  }
  int counter = 0;
  dfsOrder(start->id, counter);
  collectChartFacts();

  resetWalk();
  bool falls = runWalk();
  QStringList order;
  for (const QString& n : allDeclOrder)
    if (usedOutOfScope.contains(n)) order << n;
  if (faithful && !overBudget && isBlockScopedLang(lang) && !order.isEmpty()) {
    // A variable is read where none of its declarations is in scope (set in
    // a block, read after it): declare it once before the body and assign it
    // in place.
    resetWalk();
    for (const QString& n : order) {
      hoisted.insert(n);
      hoistedOrder << n;
      declOrder << n;
      declTypes.insert(n, hoistedTypeText(kinds.value(n, ValueKind::unknown)));
      allDeclOrder << n;
      allDeclTypes.insert(n, declTypes.value(n));
    }
    falls = runWalk();
  }
  if (!faithful || overBudget) {
    const QString reason =
        overBudget ? QStringLiteral("Bagan ini terlalu bercabang untuk ditulis bertingkat; setiap langkah ditulis sebagai satu kasus.")
                   : QStringLiteral("Alur bagan ini tidak bisa ditulis dengan if/while bertingkat; setiap langkah ditulis sebagai satu kasus.");
    const bool budget = overBudget;
    resetWalk();
    dispatchForm = true;
    writeDispatch(frameDepth(lang), reason);
    Q_UNUSED(budget);
    falls = true;
  }
  return frame(out, falls);
}

QString CodeWriter::frame(const QString& bodyIn, bool fallsThrough) const {
  const int d = frameDepth(lang);
  const QString u1 = indent(1), u2 = indent(2);
  QString body = hoistedDeclarations(d) + bodyIn;
  QString r;
  auto stripMarks = [](QString s) { return s.remove(kStopMark); };
  switch (lang) {
    case TargetLang::dart: {
      if (hasInputNode) r += QStringLiteral("import 'dart:io';\n");
      if (usesMath) r += QStringLiteral("import 'dart:math';\n");
      r += QStringLiteral("void main() {\n");
      QStringList lines = stripMarks(body).split(u'\n');
      if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
      if (!lines.isEmpty() && lines.last().trimmed() == QLatin1String("return;")) lines.removeLast();
      for (const QString& l : lines) r += l + u'\n';
      r += QStringLiteral("}\n");
      return r;
    }
    case TargetLang::java: {
      QStringList lines = body.split(u'\n');
      if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
      bool canComplete = fallsThrough;
      if (!lines.isEmpty() && lines.last().trimmed() == kStopMark + QStringLiteral("return;")) {
        // The program's last statement: the frame ends the program anyway.
        if (lines.last().startsWith(indent(d) + kStopMark)) canComplete = true;
        lines.removeLast();
      }
      r += QStringLiteral("import java.util.*;\npublic class FlowchartApp {\n");
      r += u1 + QStringLiteral("public static void main(String[] args) {\n");
      r += u2 + QStringLiteral("Scanner _sc = new Scanner(System.in);\n");
      for (const QString& l : lines) r += stripMarks(l) + u'\n';
      // After a body that always returns, the close would be unreachable code.
      if (canComplete) r += u2 + QStringLiteral("_sc.close();\n");
      r += u1 + QStringLiteral("}\n}\n");
      return r;
    }
    case TargetLang::cpp:
    case TargetLang::c: {
      if (lang == TargetLang::cpp) {
        r += QStringLiteral("#include <iostream>\n#include <cmath>\n#include <cstring>\nusing namespace std;\n");
      } else {
        r += QStringLiteral("#include <stdio.h>\n#include <stdlib.h>\n#include <string.h>\n#include <math.h>\n");
        if (usesCConcat) {
          r += QStringLiteral("static char* _cat(const char* a, const char* b) {\n");
          r += u1 + QStringLiteral("char* r = malloc(strlen(a) + strlen(b) + 1);\n");
          r += u1 + QStringLiteral("strcpy(r, a);\n");
          r += u1 + QStringLiteral("strcat(r, b);\n");
          r += u1 + QStringLiteral("return r;\n}\n");
        }
      }
      r += QStringLiteral("int main() {\n");
      r += stripMarks(body);
      static const QRegularExpression endsInReturn(QStringLiteral("\\n[ \\t]*return[^;\\n]*;\\s*$"));
      if (!endsInReturn.match(r).hasMatch()) r += u1 + QStringLiteral("return 0;\n");
      r += QStringLiteral("}\n");
      return r;
    }
    case TargetLang::js:
      r += QStringLiteral("// Generated JavaScript (Node.js/browser adaptations may be needed)\n");
      if (usesJsPrompt) {
        // Node.js has no prompt(); read a line from standard input there.
        r += QStringLiteral(
            "const prompt = globalThis.prompt ?? ((q = '') => { process.stdout.write(q); const fs = require('fs'); "
            "const b = Buffer.alloc(1), bytes = []; while (fs.readSync(0, b, 0, 1) === 1 && b[0] !== 10) bytes.push(b[0]); "
            "return Buffer.from(bytes).toString().replace(/\\r$/, ''); });\n");
      }
      r += stripMarks(body);
      return r;
    case TargetLang::php:
      return QStringLiteral("<?php\n") + stripMarks(body) + QStringLiteral("?>\n");
    case TargetLang::pascal: {
      r += QStringLiteral("program FlowchartApp;\n");
      // No crt: it wraps redirected output at 80 columns.
      if (usesPascalFloatText) r += QStringLiteral("uses sysutils;\n");
      QStringList vars = allDeclOrder;
      if (dispatchForm) vars.prepend(QStringLiteral("_node"));
      if (!vars.isEmpty()) {
        r += QStringLiteral("var\n");
        for (const QString& v : vars)
          r += u1 + v + QStringLiteral(": ") + (v == QLatin1String("_node") && dispatchForm ? QStringLiteral("integer") : allDeclTypes.value(v)) +
               QStringLiteral(";\n");
      }
      r += QStringLiteral("begin\n") + stripMarks(body) + QStringLiteral("end.\n");
      return r;
    }
    case TargetLang::python:
      if (usesMath) r += QStringLiteral("from math import *\n");
      if (!coerceInputs.isEmpty()) {
        r += QStringLiteral("def _num(v):\n") + u1 + QStringLiteral("try:\n") + u2 + QStringLiteral("return int(v)\n") + u1 +
             QStringLiteral("except ValueError:\n") + u2 + QStringLiteral("return float(v)\n\n");
      }
      return r + stripMarks(body);
    case TargetLang::ruby:
      if (!coerceInputs.isEmpty()) {
        r += QStringLiteral("def _num(v)\n") + u1 + QStringLiteral("Integer(v, 10) rescue Float(v)\nend\n\n");
      }
      return r + stripMarks(body);
    case TargetLang::vb:
      return QStringLiteral("Module FlowchartApp\n  Sub Main()\n") + stripMarks(body) + QStringLiteral("  End Sub\nEnd Module\n");
    case TargetLang::csharp:
      return QStringLiteral("using System;\nclass Program {\n  static void Main() {\n") + stripMarks(body) +
             QStringLiteral("  }\n}\n");
  }
  return stripMarks(body);
}

}  // namespace codegen

QString generateCode(const codegen::CgGraph& graph, TargetLang lang) {
  codegen::CodeWriter writer(graph, lang);
  return writer.generate();
}

QString generateCode(const FlowchartModel& model, TargetLang lang) {
  return generateCode(codegen::graphFromModel(model), lang);
}
