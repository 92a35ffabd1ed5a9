// From tokens to nodes and edges: sequences, if/else-if/else chains, while,
// for and do-while loops, break and continue, then the merging of straight
// runs of plain statements and the removal of duplicate edges.
//
// Open ends travel as exits that carry their label: a loop hands its "Tidak"
// exit and its breaks to whatever follows it, wherever that is (the next
// branch's merge, the enclosing loop's test or increment, or the next
// statement), and an else-if with an empty body hands on its "Ya" exit.

#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <map>

#include "services/core/json.h"
#include "services/core/logging.h"
#include "services/core/text_scan.h"
#include "services/execution/source_expression.h"
#include "services/execution/source_output.h"
#include "services/translation/code_to_flowchart.h"
#include "services/translation/code_to_flowchart_match.h"

namespace c2f {

namespace {

using Label = std::optional<QString>;

struct Exit {
  NodeId id;
  Label label;
};

struct BlockResult {
  NodeId nextFree;
  QList<NodeId> breaks;
  QList<NodeId> continues;
  QList<Exit> exits;
  // Returns of the program (not of a function) that end it: they lead to Stop.
  QList<NodeId> returns = {};
};

struct ControlResult {
  ControlResult() = default;
  explicit ControlResult(NodeId entry) : entryId(entry) {}
  int nextIndex = 0;
  NodeId entryId = 0;
  std::optional<NodeId> lastId;
  NodeId nextFreeId = 0;
  QList<NodeId> breaks;
  QList<NodeId> continues;
  QList<Exit> exits;
  QList<NodeId> returns;
};

const QString kYa = QStringLiteral("Ya");
const QString kTidak = QStringLiteral("Tidak");

FlowNode makeNode(NodeId id, const QString& title, quint32 color, FlowNodeShape shape,
                  std::optional<QString> payload = std::nullopt, std::optional<QString> ioMode = std::nullopt,
                  std::optional<FlowMetadata> metadata = std::nullopt,
                  std::optional<QSizeF> customSize = std::nullopt) {
  return FlowNode(id, QPointF(0, 0), title, color, shape, std::move(payload), std::move(ioMode),
                  std::move(metadata), std::nullopt, customSize, true);
}

std::optional<QString> unsupportedIn(const QString& raw, const KnownFn& known, bool output);

// Blocks nested deeper than this are not converted: the recursion that walks
// them must not exhaust the stack, and no real program comes near it.
constexpr int kMaxNesting = 200;

const QString kWarningKey = QStringLiteral("warning");

class Builder {
 public:
  Builder(const QList<Token>& tokens, const KnownFn& known, const WarnFn& warn, const BuildOptions& options)
      : tokens(tokens), known(known), warn(warn), options(options), declared(options.declaredTypes) {
    if (const auto language = sourceLanguageFromName(options.language))
      dialect = sourceDialectOf(divisionModeFor(*language));
    // Python's assignments make a function's own variables; its global
    // statement is marked where it stands.
    if (dialect && *dialect != SourceDialect::python && options.functionLocals) {
      locals = QSet<QString>();
      for (const QString& name : *options.functionLocals) locals->insert(name.toLower());
    }
  }

  std::pair<QList<FlowNode>, QList<Edge>> run();

 private:
  const QList<Token>& tokens;
  const KnownFn& known;
  const WarnFn& warn;
  const BuildOptions& options;
  // The rules a run of the chart follows when the program's language is
  // known: what it cannot compute is marked on its node.
  std::optional<SourceDialect> dialect;
  // While the program's own block is walked (not a function's body, not a
  // construct's block): a return there ends the program.
  bool programLevel = false;
  mutable StreamState stream;  // cout's fixed and precision, in program order
  // Declared types of variables, in program order, for the input nodes that
  // read into them.
  mutable QHash<QString, QString> declared;
  void noteDeclaration(const QString& detail) const;
  std::optional<FlowMetadata> inputMetadata(const QString& name, const QString& conversion = {}) const;
  int nesting = 0;
  bool nestingWarned = false;
  std::map<NodeId, FlowNode> nodes;
  QList<Edge> edges;

  // A sequence's open ends.
  struct Sequence {
    std::optional<NodeId> last;
    QList<Exit> exits;
  };

  // Records a problem on the node (the first one it has stays) and shows the
  // node's problem: "⚠" before its title, and among the warnings unless the
  // tokeniser has reported it already.
  void markProblem(FlowNode& node, const std::optional<QString>& problem = std::nullopt, bool reported = false) {
    if (problem) {
      if (!node.metadata) node.metadata = FlowMetadata();
      if (!node.metadata->contains(kWarningKey)) node.metadata->insert(kWarningKey, *problem);
      else reported = false;
    }
    if (!node.metadata || !node.metadata->contains(kWarningKey) || node.title.startsWith(QStringLiteral("⚠")))
      return;
    if (warn && !reported) warn(*node.metadata->value(kWarningKey));
    node.title.prepend(QStringLiteral("⚠ "));
  }
  std::optional<QString> sourceProblem(const FlowNode& node) const;
  // The function's own variables so far (its locals and the ones its
  // statements have declared); none for the program.
  std::optional<QSet<QString>> locals;
  std::optional<QString> lostChange(const FlowNode& node);
  void add(FlowNode node) {
    if (dialect) {
      if (const auto problem = sourceProblem(node)) markProblem(node, *problem);
      if (const auto problem = lostChange(node)) markProblem(node, *problem);
    } else if (node.shape == FlowNodeShape::diamond) {
      if (const auto problem = unsupportedIn(node.payload.value_or(QString()), known, false))
        markProblem(node, *problem);
    }
    nodes.emplace(node.id, std::move(node));
  }
  OutputArgs outputArgs() const {
    OutputArgs a;
    a.known = known;
    a.asWritten = dialect.has_value();
    if (dialect == SourceDialect::c) a.isChar = [this](const QString& item) { return isCharValued(item); };
    return a;
  }
  bool isCharValued(const QString& expression) const;
  // Makes the node(s) of a plain token from id `next` on, links them into the
  // sequence and returns the id of the last one.
  NodeId emitToken(Sequence& seq, const Token& t, NodeId next) {
    if (t.kind == TokenType::statement && t.text == QLatin1String("pyinput") && t.detail) {
      // input("prompt") writes its prompt before it reads.
      const QString prompt = inputPromptArgument(*t.detail);
      if (!prompt.trimmed().isEmpty()) {
        OutputSpec spec = printOutputSpec(prompt, false, outputArgs());
        spec.end.clear();
        add(makeNode(next, QStringLiteral("Output"), colors::output, FlowNodeShape::parallelogram,
                     replaceCalls(pyArgToExpr(prompt), known), QStringLiteral("output"), outputMetadata(spec)));
        connectNext(seq, next);
        seq.last = next;
        ++next;
      }
    }
    FlowNode node = nodeFor(t, next);
    // The tokeniser has reported what it could not read, with its line.
    if (t.warning) markProblem(node, *t.warning, true);
    if (!dialect) {
      const bool output = node.shape == FlowNodeShape::parallelogram && node.ioMode == QLatin1String("output");
      QString raw = t.detail.value_or(t.text);
      if (t.text == QLatin1String("printf")) raw = raw.mid(raw.indexOf(u'(') + 1);
      if (t.kind == TokenType::function || node.ioMode == QLatin1String("input")) raw.clear();
      if (const auto problem = unsupportedIn(raw, known, output)) markProblem(node, *problem);
    }
    markProblem(node);  // an output the run cannot print as the program does
    add(std::move(node));
    connectNext(seq, next);
    seq.last = next;
    return next;
  }
  void edge(NodeId from, NodeId to, Label label = std::nullopt) { edges.append(Edge(from, to, std::move(label))); }
  void removeEdgesFrom(NodeId id) {
    edges.removeIf([id](const Edge& e) { return e.from == id; });
  }

  void connectNext(Sequence& s, NodeId to) {
    if (s.last) edge(*s.last, to);
    for (const Exit& x : s.exits) edge(x.id, to, x.label);
    s.exits.clear();
  }

  bool isSkippedReturn(const QString& text) const;
  FlowNode nodeFor(const Token& token, NodeId id) const;
  // The tokens from..to as a sequence; for the program's own block, after
  // its Start node (a construct links its blocks itself).
  BlockResult convertBlock(int from, int to, NodeId firstId, std::optional<NodeId> programStart = std::nullopt);
  // A return of the program in a chart of a known language: it ends the
  // program, so its node leads to Stop.
  bool endsProgram(const Token& t) const {
    if (!dialect || options.functionBody || t.kind != TokenType::statement) return false;
    const QString text = t.text.trimmed();
    return text == QLatin1String("return") || text.startsWith(QLatin1String("return ")) ||
           text.startsWith(QLatin1String("return(")) || text.startsWith(QLatin1String("return;"));
  }
  // One function per construct; convertControl picks by the keyword.
  ControlResult convertControl(int i, NodeId c);
  ControlResult convertTooDeep(int i, NodeId c);
  ControlResult convertIf(int i, NodeId c);
  ControlResult convertWhile(int i, NodeId c);
  ControlResult convertFor(int i, NodeId c);
  ControlResult convertDoWhile(int i, NodeId c);
  ControlResult convertLoneElseIf(int i, NodeId c);
  ControlResult convertStrayKeyword(int i, NodeId c);
  QString readCondition(int k) const;
  // The warning of a token between a keyword and its block (text the
  // tokeniser could not read there); the construct's test is marked with it,
  // since the text is no node of its own.
  std::optional<QString> skippedWarning(int from, int to) const {
    // With no block at all, every token after the keyword is its text.
    if (to >= tokens.size() || tokens[to].kind != TokenType::brace || tokens[to].text != QLatin1String("{"))
      to = int(tokens.size());
    for (int j = qMax(from, 0); j < to; ++j)
      if (tokens[j].warning) return tokens[j].warning;
    return std::nullopt;
  }
  void addTest(FlowNode node, int from, int to) {
    if (const auto warning = skippedWarning(from, to)) markProblem(node, *warning, true);
    add(std::move(node));
  }
  int findBlockStart(int k) const;
  int skipBlock(int k) const;
  // The test of the construct at token i as the diamond c titled `title`,
  // and the span of its block: the "{" and the index after its "}".
  std::pair<int, int> testAndBlock(int i, NodeId c, const QString& title);
  // A loop's way out: its test's "Tidak" and its breaks.
  void loopExits(ControlResult& r, NodeId test, const QList<NodeId>& breaks) {
    r.exits.append({test, kTidak});
    r.exits += breaksAsExits(breaks);
  }
  void rerouteContinues(const QList<NodeId>& ids, NodeId target) {
    for (NodeId id : ids) {
      removeEdgesFrom(id);
      edge(id, target);
    }
  }
  // Breaks leave the loop: their edges go, and they become the loop's exits.
  QList<Exit> breaksAsExits(const QList<NodeId>& ids) {
    QList<Exit> out;
    for (NodeId id : ids) {
      removeEdgesFrom(id);
      out.append({id, std::nullopt});
    }
    return out;
  }
};

// What of a statement or condition the chart language cannot express: a
// call of a function the program does not define (it would give its first
// argument), an array element, or a comparison inside an output.
std::optional<QString> unsupportedIn(const QString& raw, const KnownFn& known, bool output) {
  static const QSet<QString> allowed = {
      "int", "float", "double", "str", "long", "bool", "char", "input", "print", "printf", "scanf", "range",
      "if", "while", "for", "switch", "return", "sqrt", "abs", "pow", "sin", "cos", "tan", "log", "min", "max",
      "exp", "atan2", "hypot", "floor", "ceil", "round", "sign", "trunc", "asin", "acos", "atan", "sinh", "cosh",
      "tanh", "log10", "log2", "cbrt", "clamp", "fabs", "setprecision", "setw", "readLineSync", "writeln",
      "write", "readln", "and", "or", "not", "print_r", "endl"};
  constexpr qv::ScanRules kQuotes{.quotes = u"\"'", .opens = u"", .closes = u""};
  for (int i = 0; i < raw.size(); ++i) {
    const QChar c = raw[i];
    if (kQuotes.isQuote(c)) {
      i = int(qv::skipQuoted(raw, i, kQuotes)) - 1;
      continue;
    }
    if (c.isLetter() || c == u'_') {
      int j = i;
      while (j < raw.size() && (raw[j].isLetterOrNumber() || raw[j] == u'_')) ++j;
      const QString word = raw.mid(i, j - i);
      // "...".format(...) is read into the output's format.
      const bool strFormat = word == QLatin1String("format") && i > 1 && raw[i - 1] == u'.' &&
                             (raw[i - 2] == u'"' || raw[i - 2] == u'\'');
      const bool afterDot = i > 0 && raw[i - 1] == u'.' && !strFormat;
      int k = j;
      while (k < raw.size() && raw[k] == u' ') ++k;
      if (k < raw.size() && raw[k] == u'(' && !strFormat &&
          (afterDot || (!allowed.contains(word) && !(known && (known(word) || known(word.toLower()))))))
        return QStringLiteral("fungsi \"%1\" tidak dikenal di flowchart").arg(word);
      if (k < raw.size() && raw[k] == u'[' && !afterDot)
        return QStringLiteral("elemen larik \"%1[...]\" belum didukung").arg(word);
      i = j - 1;
      continue;
    }
    if (c == u'[') return QStringLiteral("larik atau daftar belum didukung");
    if (output && (c == u'<' || c == u'>' || (c == u'=' && i + 1 < raw.size() && raw[i + 1] == u'=') ||
                   (c == u'!' && i + 1 < raw.size() && raw[i + 1] == u'=') ||
                   (c == u'&' && i + 1 < raw.size() && raw[i + 1] == u'&') ||
                   (c == u'|' && i + 1 < raw.size() && raw[i + 1] == u'|'))) {
      if (c == u'<' && i + 1 < raw.size() && raw[i + 1] == u'<') {  // cout's "<<"
        ++i;
        continue;
      }
      return QStringLiteral("perbandingan di dalam output belum didukung");
    }
  }
  return std::nullopt;
}

std::optional<QString> Builder::sourceProblem(const FlowNode& node) const {
  const auto isKnown = [this](const QString& name) { return known && (known(name) || known(name.toLower())); };
  const QString payload = node.payload.value_or(QString()).trimmed();
  switch (node.shape) {
    case FlowNodeShape::diamond:
      return payload.isEmpty() ? std::nullopt : sourceExpressionProblem(payload, *dialect, isKnown);
    case FlowNodeShape::rectangle:
    case FlowNodeShape::hexagon: {
      const QString text = payload.isEmpty() ? node.title.trimmed() : payload;
      if (text == QLatin1String("break") || text == QLatin1String("continue")) return std::nullopt;
      static const QRegularExpression returnRe(QStringLiteral("^return\\b\\s*(.*)$"),
                                               QRegularExpression::DotMatchesEverythingOption);
      for (const QString& statement : splitSourceStatements(text)) {
        // A function's return gives its expression's value.
        if (const auto m = returnRe.match(statement); m.hasMatch()) {
          const QString value = m.captured(1).trimmed();
          if (value.isEmpty()) continue;
          if (auto problem = sourceExpressionProblem(value, *dialect, isKnown)) return problem;
          continue;
        }
        if (auto problem = sourceStatementProblem(statement, *dialect, isKnown)) return problem;
      }
      return std::nullopt;
    }
    case FlowNodeShape::parallelogram: {
      if (node.ioMode == QLatin1String("input")) {
        // The answer is stored as it was read: a method applied to it
        // (.trim(), .toLowerCase()) would be lost without a word.
        const qsizetype read = payload.indexOf(QLatin1String("readLineSync"));
        static const QRegularExpression methodRe(QStringLiteral(R"(\.\s*([A-Za-z_]\w*)\s*\()"));
        const auto m = read < 0 ? QRegularExpressionMatch() : methodRe.match(payload, read);
        if (m.hasMatch()) return QStringLiteral("metode \".%1\" pada masukan belum didukung").arg(m.captured(1));
        return std::nullopt;
      }
      if (node.ioMode != QLatin1String("output") || !node.metadata) return std::nullopt;
      const QString args = node.metadata->value(sourcemeta::args, QString());
      for (const QString& arg : args.split(u'\n', Qt::SkipEmptyParts))
        if (auto problem = sourceExpressionProblem(arg, *dialect, isKnown)) return problem;
      return std::nullopt;
    }
    case FlowNodeShape::rounded:
    case FlowNodeShape::circle: return std::nullopt;
  }
  return std::nullopt;
}

std::optional<QString> Builder::lostChange(const FlowNode& node) {
  if (!locals || (node.shape != FlowNodeShape::rectangle && node.shape != FlowNodeShape::hexagon)) return std::nullopt;
  const QString payload = node.payload.value_or(QString()).trimmed();
  // Names compared in lower case: Pascal's are the same in any letter case,
  // and C's differ too rarely to matter here.
  for (const QString& statement : splitSourceStatements(payload.isEmpty() ? node.title.trimmed() : payload)) {
    const SourceWrites writes = sourceStatementWrites(statement, *dialect);
    for (const QString& name : writes.declared) locals->insert(name.toLower());
    for (const QString& name : writes.assigned)
      if (!locals->contains(name.toLower()))
        return QStringLiteral("fungsi yang mengubah variabel \"%1\" di luar dirinya belum didukung di flowchart").arg(name);
  }
  return std::nullopt;
}

bool Builder::isCharValued(const QString& expression) const {
  static const QRegularExpression nameRe(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  static const QRegularExpression castRe(QStringLiteral("^\\(\\s*(?:(?:un)?signed\\s+)?char\\s*\\)"));
  static const QRegularExpression callRe(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\s*\\("));
  const QString e = expression.trimmed();
  if (nameRe.match(e).hasMatch()) return declared.value(e) == QLatin1String("char");
  if (castRe.match(e).hasMatch()) return true;
  const auto m = callRe.match(e);
  return m.hasMatch() && matchParen(e, int(m.capturedEnd(0)) - 1) == e.size() - 1 &&
         options.charFunctions.contains(m.captured(1));
}

bool Builder::isSkippedReturn(const QString& text) const {
  if (options.functionBody) return false;  // a function's return gives its value
  static const QRegularExpression zeroRe(QStringLiteral("^return\\s+0(\\.0*)?$"));
  QString t = text.trimmed();
  t.remove(';');
  t = t.trimmed();
  return t == QLatin1String("return") || zeroRe.match(t).hasMatch();
}

void Builder::noteDeclaration(const QString& detail) const {
  static const QRegularExpression declRe(
      QStringLiteral(R"(^((?:const\s+|unsigned\s+|long\s+|std\s*::\s*)*[A-Za-z_][A-Za-z0-9_]*)\s+([A-Za-z_].*)$)"),
      QRegularExpression::DotMatchesEverythingOption);
  static const QStringList types = {"int", "long", "short", "float", "double", "char", "bool", "string", "String",
                                    "std::string", "unsigned", "var", "num", "final"};
  const auto m = declRe.match(detail.trimmed());
  if (!m.hasMatch()) return;
  QString type = m.captured(1).simplified();
  type.remove(QRegularExpression(QStringLiteral("^const\\s+")));
  type.replace(QStringLiteral("std :: "), QStringLiteral("std::"));
  if (!types.contains(type.section(u' ', -1)) && !types.contains(type)) return;
  static const QRegularExpression nameRe(QStringLiteral(R"(^\s*\**\s*([A-Za-z_][A-Za-z0-9_]*))"));
  for (const QString& piece : splitTopLevelArgs(m.captured(2))) {
    const auto n = nameRe.match(piece);
    if (n.hasMatch()) declared.insert(n.captured(1), piece.contains(u'[') ? QString() : type);
  }
}

std::optional<FlowMetadata> Builder::inputMetadata(const QString& name, const QString& conversion) const {
  QString type = conversion;
  if (type.isEmpty()) type = declared.value(name);
  if (type.isEmpty()) return std::nullopt;
  return FlowMetadata{{QStringLiteral("type"), type}};
}

FlowNode Builder::nodeFor(const Token& token, NodeId id) const {
  const QString detail = token.detail.value_or(QString());
  if (token.kind == TokenType::variable) noteDeclaration(detail);
  switch (token.kind) {
    case TokenType::function:
      return makeNode(id, token.text, colors::function, FlowNodeShape::rounded, std::nullopt, std::nullopt,
                      FlowMetadata{{QStringLiteral("role"), QStringLiteral("function")}});
    case TokenType::variable:
      if (detail.contains(QLatin1String("readLineSync")))
        return makeNode(id, token.text, colors::input, FlowNodeShape::parallelogram, token.detail,
                        QStringLiteral("input"));
      if (detail.contains('='))
        return makeNode(id, token.text, colors::preparation, FlowNodeShape::hexagon, token.detail);
      return makeNode(id, token.text, colors::process, FlowNodeShape::rectangle, token.detail);
    case TokenType::statement: {
      const QString text = token.text.trimmed();
      if (text == QLatin1String("break") || text == QLatin1String("continue"))
        return makeNode(id, text, colors::jump, FlowNodeShape::rectangle, text);
      if (options.functionBody && (text == QLatin1String("return") || text.startsWith(QLatin1String("return ")) ||
                                   text.startsWith(QLatin1String("return(")))) {
        return makeNode(id, QStringLiteral("return"), colors::process, FlowNodeShape::rectangle, text);
      }
      // Output nodes record how the program prints (format, arguments, line
      // end), so that a run prints exactly what the program prints.
      if (token.text == QLatin1String("print")) {
        return makeNode(id, QStringLiteral("Output"), colors::output, FlowNodeShape::parallelogram,
                        pyPrintToExpr(detail.trimmed(), known), QStringLiteral("output"),
                        outputMetadata(printOutputSpec(detail.trimmed(), options.language == QLatin1String("pascal"), outputArgs())));
      }
      if (token.text == QLatin1String("printf") && token.detail)
        return makeNode(id, QStringLiteral("Output"), colors::output, FlowNodeShape::parallelogram,
                        printfToExpr(detail, known), QStringLiteral("output"),
                        outputMetadata(printfOutputSpec(detail, outputArgs())));
      if (token.text == QLatin1String("cout") && token.detail)
        return makeNode(id, QStringLiteral("Output"), colors::output, FlowNodeShape::parallelogram,
                        coutToExpr(detail, known), QStringLiteral("output"),
                        outputMetadata(coutOutputSpec(detail, stream, outputArgs())));
      if ((token.text == QLatin1String("scanf") || token.text == QLatin1String("pyinput")) && token.detail) {
        QString name;
        QString conversion;
        if (token.text == QLatin1String("scanf")) {
          name = scanfVarName(detail);
        } else {
          const QString d = detail.trimmed();
          const int sp = d.indexOf(' ');
          name = sp < 0 ? d : d.left(sp);
          // x = int(input()), float(input()): the answer's type; a bare
          // input() gives a text.
          static const QRegularExpression convRe(QStringLiteral(R"(^\s*(int|float|str|bool)\s*\()"));
          const auto m = convRe.match(sp < 0 ? QString() : d.mid(sp + 1));
          conversion = m.hasMatch() ? m.captured(1) : QStringLiteral("str");
        }
        return makeNode(id, name.isEmpty() ? QStringLiteral("Input") : name, colors::input,
                        FlowNodeShape::parallelogram,
                        "Masukkan " + (name.isEmpty() ? QStringLiteral("nilai") : name) + ":",
                        QStringLiteral("input"), inputMetadata(name, conversion));
      }
      if (token.text == QLatin1String("stdin") && !token.detail)
        return makeNode(id, QStringLiteral("Input"), colors::input, FlowNodeShape::parallelogram, QString(),
                        QStringLiteral("input"));
      return makeNode(id, QStringLiteral("Stat"), colors::process, FlowNodeShape::rectangle, token.text);
    }
    default:
      return makeNode(id, QStringLiteral("Stat"), colors::process, FlowNodeShape::rectangle, token.text);
  }
}

QString Builder::readCondition(int k) const {
  QStringList parts;
  for (int j = k; j < tokens.size(); ++j) {
    const Token& t = tokens[j];
    if (t.kind == TokenType::brace) {
      if (t.text == "{") break;
      if (parts.isEmpty() || t.text == "}") return QString();
    }
    parts << t.text;
  }
  return parts.join(' ').trimmed();
}

int Builder::findBlockStart(int k) const {
  for (int j = qMax(k, 0); j < tokens.size(); ++j) {
    if (tokens[j].kind == TokenType::brace && tokens[j].text == "{") return j;
  }
  return k;
}

int Builder::skipBlock(int k) const {
  int depth = 0;
  for (int j = qMax(k, 0); j < tokens.size(); ++j) {
    const Token& t = tokens[j];
    if (t.kind != TokenType::brace) continue;
    if (t.text == "{") {
      ++depth;
    } else {
      if (depth == 1) return j + 1;
      --depth;
    }
  }
  return tokens.size();
}

std::pair<int, int> Builder::testAndBlock(int i, NodeId c, const QString& title) {
  const int s = findBlockStart(i + 1);
  addTest(makeNode(c, title, colors::decision, FlowNodeShape::diamond, readCondition(i + 1)), i + 1, s);
  return {s, skipBlock(s)};
}

BlockResult Builder::convertBlock(int from, int to, NodeId firstId, std::optional<NodeId> programStart) {
  BlockResult r{firstId, {}, {}, {}};
  Sequence seq;
  seq.last = programStart;
  NodeId next = firstId;
  int i = qMax(from, 0);
  const int end = qMin<int>(to, tokens.size());
  while (i < end) {
    const Token& t = tokens[i];
    if (t.kind == TokenType::control) {
      ControlResult c = convertControl(i, next);
      connectNext(seq, c.entryId);
      seq.last = c.lastId;
      next = c.nextFreeId;
      i = c.nextIndex;
      seq.exits = c.exits;
      r.breaks += c.breaks;
      r.continues += c.continues;
      r.returns += c.returns;
      continue;
    }
    if (endsProgram(t) && !(programStart && isSkippedReturn(t.text))) {
      r.returns << emitToken(seq, t, next);
      seq.last.reset();
      ++next;
      ++i;
      continue;
    }
    if (t.kind == TokenType::brace || t.kind == TokenType::semicolon ||
        (t.kind == TokenType::statement && isSkippedReturn(t.text))) {
      ++i;
      continue;
    }
    next = emitToken(seq, t, next);
    if (t.kind == TokenType::statement) {
      if (t.text.trimmed() == QLatin1String("break")) r.breaks << next;
      if (t.text.trimmed() == QLatin1String("continue")) r.continues << next;
    }
    ++next;
    ++i;
  }
  r.nextFree = next;
  if (seq.last) r.exits.append({*seq.last, std::nullopt});
  r.exits += seq.exits;
  return r;
}

ControlResult Builder::convertControl(int i, NodeId c) {
  struct Depth {
    int& n;
    explicit Depth(int& n) : n(n) { ++n; }
    ~Depth() { --n; }
  } depth(nesting);
  if (nesting > kMaxNesting) return convertTooDeep(i, c);
  const Token& tok = tokens[i];
  if (tok.text == QLatin1String("if")) return convertIf(i, c);
  if (tok.text == QLatin1String("while")) return convertWhile(i, c);
  if (tok.text == QLatin1String("for")) return convertFor(i, c);
  if (tok.text == QLatin1String("do") && tok.detail) return convertDoWhile(i, c);
  if (tok.text == QLatin1String("else if")) return convertLoneElseIf(i, c);
  return convertStrayKeyword(i, c);
}

// Too deep to walk: one node that says so stands for the whole construct.
ControlResult Builder::convertTooDeep(int i, NodeId c) {
  const QString message =
      QStringLiteral("blok bersarang lebih dari %1 tingkat tidak diubah menjadi flowchart").arg(kMaxNesting);
  if (!nestingWarned && warn) warn(message);
  nestingWarned = true;
  add(makeNode(c, QStringLiteral("⚠ Stat"), colors::process, FlowNodeShape::rectangle, tokens[i].text, std::nullopt,
               FlowMetadata{{kWarningKey, message}}));
  ControlResult r(c);
  r.nextIndex = skipBlock(findBlockStart(i + 1));
  r.lastId = c;
  r.nextFreeId = c + 1;
  return r;
}

// if, its else-ifs and its else: a diamond per test; with an else, the
// branches meet at a merge node, else the last test's "Tidak" and the
// branches' ends lead on to whatever follows.
ControlResult Builder::convertIf(int i, NodeId c) {
  ControlResult r(c);
  auto [s, e] = testAndBlock(i, c, QStringLiteral("Kondisi"));
  const BlockResult then = convertBlock(s + 1, e - 1, c + 1);
  const bool thenMade = then.nextFree > c + 1;
  if (thenMade) edge(c, c + 1, kYa);
  NodeId m = c;  // the last test
  NodeId h = then.nextFree;
  QList<Exit> elseExits;
  QList<NodeId> emptyElseIfs;
  bool sawElse = false;
  r.breaks = then.breaks;
  r.continues = then.continues;
  r.returns = then.returns;
  while (e < tokens.size() && tokens[e].kind == TokenType::control &&
         (tokens[e].text == QLatin1String("else") || tokens[e].text == QLatin1String("else if"))) {
    const bool elseIf = tokens[e].text == QLatin1String("else if");
    const int w = e + 1;
    const int k = findBlockStart(w);
    e = skipBlock(k);
    BlockResult blk;
    if (elseIf) {
      addTest(makeNode(h, QStringLiteral("Kondisi"), colors::decision, FlowNodeShape::diamond, readCondition(w)), w, k);
      edge(m, h, kTidak);
      const qsizetype at = edges.size();
      blk = convertBlock(k + 1, e - 1, h + 1);
      if (blk.nextFree > h + 1) {
        edges.insert(at, Edge(h, h + 1, kYa));
      } else {
        emptyElseIfs << h;
      }
      m = h;
    } else {
      // The last test leads into the else branch: it carries what the
      // tokeniser could not read between else and its block.
      if (const auto warning = skippedWarning(w, k); warning && nodes.count(m)) markProblem(nodes.at(m), *warning, true);
      blk = convertBlock(k + 1, e - 1, h);
      edge(m, h, kTidak);
      sawElse = true;
    }
    r.breaks += blk.breaks;
    r.continues += blk.continues;
    r.returns += blk.returns;
    elseExits += blk.exits;
    h = blk.nextFree;
  }
  r.nextIndex = e;
  if (sawElse) {
    add(makeNode(h, QString(), colors::merge, FlowNodeShape::circle, QString(), std::nullopt,
                 FlowMetadata{{QStringLiteral("role"), QStringLiteral("merge")}}, QSizeF(22, 22)));
    if (!thenMade) {
      edge(c, h, kYa);
    } else {
      for (const Exit& x : then.exits) edge(x.id, h, x.label);
    }
    for (const Exit& x : elseExits) edge(x.id, h, x.label);
    for (NodeId d : emptyElseIfs) edge(d, h, kYa);
    r.lastId = h;
    r.nextFreeId = h + 1;
    return r;
  }
  r.nextFreeId = h;
  r.exits.append({m, kTidak});
  r.exits += then.exits;
  r.exits += elseExits;
  for (NodeId d : emptyElseIfs) r.exits.append({d, kYa});
  // An empty then-branch before else-ifs must still skip them.
  if (!thenMade && m != c) r.exits.append({c, kYa});
  return r;
}

// while: the test, the body looping back to it, "Tidak" and the breaks on.
ControlResult Builder::convertWhile(int i, NodeId c) {
  ControlResult r(c);
  const auto [s, e] = testAndBlock(i, c, QStringLiteral("While"));
  const BlockResult body = convertBlock(s + 1, e - 1, c + 1);
  edge(c, body.nextFree > c + 1 ? c + 1 : c, kYa);
  for (const Exit& x : body.exits) edge(x.id, c, x.label);
  rerouteContinues(body.continues, c);
  r.nextIndex = e;
  r.nextFreeId = body.nextFree;
  r.returns = body.returns;
  loopExits(r, c, body.breaks);
  return r;
}

// for (init; test; step): the initialisation, the test, the body, the step
// back to the test.
ControlResult Builder::convertFor(int i, NodeId c) {
  const Token& tok = tokens[i];
  ControlResult r(c);
  const int s = findBlockStart(i + 1);
  const int e = skipBlock(s);
  std::optional<QString> init, incr;
  QString cond;
  if (tok.detail && tok.detail->contains(';')) {
    const QStringList pieces = tok.detail->split(';');
    auto piece = [&](int k) { return k < pieces.size() ? pieces[k].trimmed() : QString(); };
    if (!piece(0).isEmpty()) init = piece(0);
    cond = piece(1);
    if (!piece(2).isEmpty()) incr = piece(2);
  }
  if (cond.isEmpty()) cond = readCondition(i + 1);
  NodeId d = c;
  if (init) {
    add(makeNode(c, *init, colors::preparation, FlowNodeShape::hexagon, *init));
    d = c + 1;
  }
  addTest(makeNode(d, QStringLiteral("For"), colors::decision, FlowNodeShape::diamond, cond), i + 1, s);
  if (init) edge(c, d);
  const BlockResult body = convertBlock(s + 1, e - 1, d + 1);
  const NodeId t = body.nextFree;
  NodeId x = t;
  if (!incr) {
    for (const Exit& ex : body.exits) edge(ex.id, d, ex.label);
  } else {
    add(makeNode(t, *incr, colors::process, FlowNodeShape::rectangle, *incr));
    for (const Exit& ex : body.exits) edge(ex.id, t, ex.label);
    x = t + 1;
    edge(t, d);
  }
  // With an empty body the test leads to the increment, or to itself.
  edge(d, (body.nextFree > d + 1 || incr) ? d + 1 : d, kYa);
  rerouteContinues(body.continues, incr ? t : d);
  r.nextIndex = e;
  r.nextFreeId = x;
  r.returns = body.returns;
  loopExits(r, d, body.breaks);
  return r;
}

// do { body } while (test): the body first, the test after it.
ControlResult Builder::convertDoWhile(int i, NodeId c) {
  ControlResult r(c);
  const int s = findBlockStart(i + 1);
  const int e = skipBlock(s);
  const BlockResult body = convertBlock(s + 1, e - 1, c);
  const NodeId d = body.nextFree;
  add(makeNode(d, QStringLiteral("While"), colors::decision, FlowNodeShape::diamond, *tokens[i].detail));
  for (const Exit& x : body.exits) edge(x.id, d, x.label);
  const bool made = body.nextFree > c;
  edge(d, made ? c : d, kYa);
  rerouteContinues(body.continues, d);
  r.entryId = made ? c : d;
  r.nextIndex = e;
  r.nextFreeId = d + 1;
  r.returns = body.returns;
  loopExits(r, d, body.breaks);
  return r;
}

// An else-if that no if chain took: a test of its own.
ControlResult Builder::convertLoneElseIf(int i, NodeId c) {
  ControlResult r(c);
  const auto [s, e] = testAndBlock(i, c, QStringLiteral("Kondisi"));
  const BlockResult blk = convertBlock(s + 1, e - 1, c + 1);
  r.exits.append({c, kTidak});
  if (blk.nextFree > c + 1) {
    edge(c, c + 1, kYa);
  } else {
    r.exits.append({c, kYa});
  }
  r.nextIndex = e;
  r.nextFreeId = blk.nextFree;
  r.breaks = blk.breaks;
  r.continues = blk.continues;
  r.returns = blk.returns;
  r.exits += blk.exits;
  return r;
}

// Any other keyword (an else with no if before it): a plain node, and its
// block is read by the enclosing sequence.
ControlResult Builder::convertStrayKeyword(int i, NodeId c) {
  ControlResult r(c);
  FlowNode node = makeNode(c, QStringLiteral("Stat"), colors::process, FlowNodeShape::rectangle, tokens[i].text);
  // Python's else after a loop runs only when no break left the loop.
  if (dialect) markProblem(node, QStringLiteral("\"%1\" tanpa if sebelumnya belum didukung").arg(tokens[i].text));
  add(std::move(node));
  r.nextIndex = i + 1;
  r.lastId = c;
  r.nextFreeId = c + 1;
  return r;
}

std::pair<QList<FlowNode>, QList<Edge>> Builder::run() {
  std::optional<FlowMetadata> startMeta;
  if (!options.language.isEmpty()) startMeta = FlowMetadata{{QStringLiteral("language"), options.language}};
  add(makeNode(1, QStringLiteral("Start"), colors::start, FlowNodeShape::rounded, std::nullopt, std::nullopt,
               startMeta));
  // The program is one block after Start whose open ends all lead to Stop.
  const BlockResult prog = convertBlock(0, int(tokens.size()), 2, NodeId(1));
  add(makeNode(prog.nextFree, QStringLiteral("Stop"), colors::stop, FlowNodeShape::rounded));
  for (const Exit& x : prog.exits) edge(x.id, prog.nextFree, x.label);
  for (NodeId id : prog.returns) edge(id, prog.nextFree);
  // The declared types of the program's variables, for runs that store
  // values as the program does ("int rata = total / n" cuts the fraction).
  if (startMeta && !declared.isEmpty()) {
    QStringList entries;
    QStringList names = declared.keys();
    names.sort();
    for (const QString& n : names)
      if (!declared.value(n).isEmpty()) entries << n + u':' + declared.value(n);
    if (!entries.isEmpty()) nodes.at(1).metadata->insert(QStringLiteral("types"), entries.join(u';'));
  }
  QList<FlowNode> list;
  list.reserve(int(nodes.size()));
  for (auto& [id, node] : nodes) list.append(node);
  return {list, edges};
}

bool mergeable(const FlowNode& n) {
  if (n.shape != FlowNodeShape::hexagon && n.shape != FlowNodeShape::rectangle) return false;
  if (n.metadata && n.metadata->contains(kWarningKey)) return false;  // keeps its warning in sight
  const QString title = n.title.trimmed();
  if (title == QLatin1String("break") || title == QLatin1String("continue") || title == QLatin1String("main") ||
      title == QLatin1String("return"))
    return false;
  const QString payload = n.payload.value_or(QString()).trimmed();
  return payload != QLatin1String("break") && payload != QLatin1String("continue");
}

}  // namespace

std::pair<QList<FlowNode>, QList<Edge>> compressConsecutiveStatements(const QList<FlowNode>& nodes,
                                                                      const QList<Edge>& edges) {
  QHash<NodeId, int> index;
  for (int k = 0; k < nodes.size(); ++k) index.insert(nodes[k].id, k);
  QHash<NodeId, QList<int>> outgoing;     // edge indices
  QHash<NodeId, QList<NodeId>> incoming;  // source ids
  for (int k = 0; k < edges.size(); ++k) {
    const Edge& e = edges[k];
    if (index.contains(e.from)) outgoing[e.from].append(k);
    if (index.contains(e.to)) incoming[e.to].append(e.from);
  }
  QHash<NodeId, NodeId> headOf;                // absorbed id -> head id
  QHash<NodeId, QList<NodeId>> chains;         // head id -> chain
  for (const FlowNode& n : nodes) {
    if (!mergeable(n) || headOf.contains(n.id)) continue;
    QList<NodeId> chain{n.id};
    NodeId cur = n.id;
    while (true) {
      const QList<int> outs = outgoing.value(cur);
      if (outs.size() != 1) break;
      const Edge& e = edges[outs[0]];
      if (e.label || !index.contains(e.to)) break;
      const FlowNode& target = nodes[index.value(e.to)];
      if (!mergeable(target) || chain.contains(target.id) || chains.contains(target.id)) break;
      const QList<NodeId> ins = incoming.value(target.id);
      if (ins.size() != 1 || ins[0] != cur) break;
      chain.append(target.id);
      cur = target.id;
    }
    if (chain.size() < 2) continue;
    for (int k = 1; k < chain.size(); ++k) headOf.insert(chain[k], n.id);
    chains.insert(n.id, chain);
  }
  if (headOf.isEmpty()) return {nodes, edges};

  QList<FlowNode> outNodes;
  for (const FlowNode& n : nodes) {
    if (headOf.contains(n.id)) continue;
    if (!chains.contains(n.id)) {
      outNodes.append(n);
      continue;
    }
    QStringList texts;
    for (NodeId id : chains.value(n.id)) {
      const FlowNode& m = nodes[index.value(id)];
      QString text = m.payload.value_or(QString()).trimmed();
      if (text.isEmpty()) text = m.title.trimmed();
      if (!text.isEmpty()) texts << text;
    }
    outNodes.append(FlowNode(n.id, n.position, n.title, n.color, n.shape, texts.join('\n'), n.ioMode, n.metadata,
                             n.layoutSize, n.customSize, true));
  }
  QList<Edge> outEdges;
  for (const Edge& e : edges) {
    const NodeId from = headOf.value(e.from, e.from);
    const NodeId to = headOf.value(e.to, e.to);
    const bool changed = from != e.from || to != e.to;
    if (changed && from == to) continue;
    outEdges.append(changed ? Edge(from, to, e.label) : e);
  }
  return {outNodes, outEdges};
}

QList<Edge> dedupeEdges(const QList<Edge>& edges) {
  QList<Edge> out;
  QSet<QString> seen;
  for (const Edge& e : edges) {
    const QString key = QString::number(e.from) + '|' + QString::number(e.to) + '|' + e.label.value_or(QString());
    if (seen.contains(key)) continue;
    seen.insert(key);
    out.append(e);
  }
  return out;
}

std::pair<QList<FlowNode>, QList<Edge>> buildFlowchart(const QList<Token>& tokens, const KnownFn& known,
                                                       const WarnFn& warn, const BuildOptions& options) {
  return Builder(tokens, known, warn, options).run();
}

}  // namespace c2f

CodeToFlowchartConverter::CodeToFlowchartConverter(QString source, UserFunctions& functions, QString language)
    : source(std::move(source)), language(std::move(language)), functions_(functions) {}

QString detectSourceLanguage(const QString& source) {
  if (c2f::looksLikePascal(c2f::normalize(source))) return QStringLiteral("pascal");
  static const QRegularExpression cppRe(QStringLiteral(R"((#include\s*<iostream>|\bcout\s*<<|\bcin\s*>>|using\s+namespace\s+std))"));
  static const QRegularExpression cRe(QStringLiteral(R"((#include\s*<stdio\.h>|\bprintf\s*\(|\bscanf\s*\())"));
  static const QRegularExpression dartRe(QStringLiteral(R"((\bvoid\s+main\s*\(\s*\)|import\s+'dart:|stdin\.readLineSync))"));
  static const QRegularExpression pythonRe(QStringLiteral(R"((^|\n)\s*(def|if|for|while|elif|else)\b[^\n{;]*:\s*(\n|$)|\binput\s*\(|^\s*print\s*\()"));
  if (cppRe.match(source).hasMatch()) return QStringLiteral("cpp");
  if (cRe.match(source).hasMatch()) return QStringLiteral("c");
  if (dartRe.match(source).hasMatch()) return QStringLiteral("dart");
  if (pythonRe.match(source).hasMatch()) return QStringLiteral("python");
  return QString();
}

namespace {

// Parameter types and the result type of a header with C-style types
// ("double rata(int a, double b)"); "def" and "void" name no type.
void readDeclaredTypes(const QString& typedHeader, UserFunction& fn) {
  static const QRegularExpression headRe(QStringLiteral(R"(^(.*?)\b([A-Za-z_][A-Za-z0-9_]*)\s*\(([^)]*)\))"));
  const auto m = headRe.match(typedHeader);
  if (!m.hasMatch()) return;
  const QString result = m.captured(1).trimmed();
  if (result != QLatin1String("def") && result != QLatin1String("void")) fn.returnType = result;
  for (QString piece : c2f::splitTopLevelArgs(m.captured(3))) {
    piece = piece.section(u'=', 0, 0).trimmed();
    static const QRegularExpression lastIdentRe(QStringLiteral("([A-Za-z_][A-Za-z0-9_]*)\\s*$"));
    const auto p = lastIdentRe.match(piece);
    if (!p.hasMatch() || piece == QLatin1String("self") || piece == QLatin1String("this")) continue;
    if (!fn.params.contains(p.captured(1))) continue;
    while (fn.paramTypes.size() < fn.params.indexOf(p.captured(1))) fn.paramTypes << QString();
    QString type = piece.left(p.capturedStart(1)).trimmed();
    type.remove(QRegularExpression(QStringLiteral("^const\\s+")));
    if (type.contains(u'&') || type.contains(u'*') || type.contains(u'[')) type.clear();
    fn.paramTypes << type;
  }
}

// The names a function's body may change: its value parameters (a
// parameter passed by reference is the caller's variable), the variables it
// declares outside its statements, and its result (Pascal's function name and
// Result).
QSet<QString> functionLocals(const UserFunction& fn, const c2f::FunctionSource& source, const QString& name) {
  QSet<QString> locals{name, QStringLiteral("Result")};
  QSet<QString> references;
  static const QRegularExpression headRe(QStringLiteral(R"(\(([^)]*)\))"));
  static const QRegularExpression lastIdentRe(QStringLiteral("([A-Za-z_][A-Za-z0-9_]*)\\s*$"));
  if (const auto m = headRe.match(source.typedHeader); m.hasMatch()) {
    for (const QString& piece : c2f::splitTopLevelArgs(m.captured(1))) {
      const QString declaration = piece.section(u'=', 0, 0).trimmed();
      const auto ident = lastIdentRe.match(declaration);
      if (ident.hasMatch() && declaration.contains(u'&')) references.insert(ident.captured(1));
    }
  }
  for (const QString& p : fn.params)
    if (!references.contains(p)) locals.insert(p);
  for (const QString& l : source.locals) locals.insert(l);
  return locals;
}

QString flowJson(const FunctionFlow& flow) {
  Json nodes = Json::array();
  for (const FlowNode& n : flow.nodes) nodes.push_back(n.toJson());
  Json edges = Json::array();
  for (const Edge& e : flow.edges) edges.push_back(e.toJson());
  Json j = Json::object();
  j["nodes"] = nodes;
  j["edges"] = edges;
  return QString::fromUtf8(qv::dumpJson(j));
}

}  // namespace

std::pair<QList<FlowNode>, QList<Edge>> CodeToFlowchartConverter::convert() {
  warnings_.clear();
  // Every stage reads valid UTF-16 (code_to_flowchart_match.h).
  const QString validSource = c2f::validUtf16(source);
  const QString lang = language.isEmpty() ? detectSourceLanguage(validSource) : language.toLower();
  struct Pending {
    QString name;
    c2f::FunctionSource source;
  };
  QList<Pending> pending;
  const c2f::RegisterFn reg = [this, &pending](const QString& header, const QString& body,
                                               const c2f::FunctionSource& src) {
    auto def = c2f::parseFunctionDefinition(header, body);
    if (!def) return;
    UserFunction fn{def->params, def->body};
    readDeclaredTypes(src.typedHeader, fn);
    functions_.insert(def->name, fn);
    pending.append({def->name, src});
  };
  const c2f::WarnFn warn = [this](const QString& message) {
    if (!warnings_.contains(message)) warnings_.append(message);
  };
  const bool pascal = lang == QLatin1String("pascal");
  // Pascal's names are the same in any letter case.
  const c2f::KnownFn known = [this, pascal](const QString& name) {
    if (functions_.contains(name)) return true;
    if (!pascal) return false;
    for (auto it = functions_.constBegin(); it != functions_.constEnd(); ++it)
      if (it.key().compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
  };

  QString text = c2f::normalize(validSource);
  text = c2f::pascalize(text, reg);
  text = c2f::switchToIf(text);
  text = c2f::pythonize(text);
  if (lang == QLatin1String("python")) text = c2f::rewritePowerOperators(text);
  if (lang == QLatin1String("c") || lang == QLatin1String("cpp")) text = c2f::rewriteCasts(text);
  if (lang == QLatin1String("c") || lang == QLatin1String("cpp") || lang == QLatin1String("dart"))
    text = c2f::braceSingleStatements(text);
  const QList<c2f::Token> tokens = c2f::tokenize(text, reg, warn);
  c2f::BuildOptions options{lang, false, {}};
  if (pascal) {
    options.declaredTypes = c2f::pascalDeclaredTypes(c2f::normalize(validSource));
    // fpc's integer has 16 bits unless the program asks for objfpc or
    // delphi mode, where it has 32.
    static const QRegularExpression modeRe(QStringLiteral(R"(\{\$mode\s+(objfpc|delphi)\s*\})"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (modeRe.match(validSource).hasMatch()) {
      const auto widen = [](QString& type) {
        if (type.compare(QLatin1String("integer"), Qt::CaseInsensitive) == 0) type = QStringLiteral("longint");
      };
      for (QString& type : options.declaredTypes) widen(type);
      for (UserFunction& fn : functions_) {
        for (QString& type : fn.paramTypes) widen(type);
        widen(fn.returnType);
      }
    }
  }
  for (auto it = functions_.constBegin(); it != functions_.constEnd(); ++it)
    if (it->returnType == QLatin1String("char")) options.charFunctions.insert(it.key());
  auto [nodes, edges] = c2f::buildFlowchart(tokens, known, warn, options);
  auto [merged, mergedEdges] = c2f::compressConsecutiveStatements(nodes, edges);

  // Every function's body as a chart of its own, now that every function is
  // known (calls of later ones stay calls).
  for (const Pending& p : pending) {
    auto it = functions_.find(p.name);
    if (it == functions_.end()) continue;
    const c2f::RegisterFn nested = [](const QString&, const QString&, const c2f::FunctionSource&) {};
    const QString body = c2f::switchToIf(p.source.body);
    const QList<c2f::Token> bodyTokens = c2f::tokenize(body, nested, warn);
    c2f::BuildOptions bodyOptions = options;
    bodyOptions.functionBody = true;
    bodyOptions.functionLocals = functionLocals(*it, p.source, p.name);
    auto [fnNodes, fnEdges] = c2f::buildFlowchart(bodyTokens, known, warn, bodyOptions);
    auto [fnMerged, fnMergedEdges] = c2f::compressConsecutiveStatements(fnNodes, fnEdges);
    auto flow = std::make_shared<FunctionFlow>();
    flow->nodes = fnMerged;
    flow->edges = c2f::dedupeEdges(fnMergedEdges);
    for (FlowNode& n : flow->nodes) {
      if (n.shape != FlowNodeShape::parallelogram || effectiveIoMode(n).value_or(QString()) != u"input") continue;
      const QString problem = QStringLiteral("input di dalam fungsi %1 belum didukung").arg(p.name);
      warn(problem);
      if (!n.metadata) n.metadata = FlowMetadata();
      n.metadata->insert(sourcemeta::warning, problem);
      if (!n.title.startsWith(QStringLiteral("⚠"))) n.title.prepend(QStringLiteral("⚠ "));
    }
    it->flow = flow;
  }

  // Function nodes carry their function, so a saved chart runs without its
  // program.
  static const QRegularExpression labelRe(QStringLiteral("^FUNCTION:\\s*([A-Za-z_][A-Za-z0-9_]*)"));
  for (FlowNode& n : merged) {
    if (!n.metadata || n.metadata->value(QStringLiteral("role")) != QLatin1String("function")) continue;
    const auto m = labelRe.match(n.title);
    if (!m.hasMatch()) continue;
    const auto it = functions_.constFind(m.captured(1));
    if (it == functions_.constEnd()) continue;
    n.metadata->insert(QStringLiteral("function"), m.captured(1));
    n.metadata->insert(QStringLiteral("params"), it->params.join(QStringLiteral(", ")));
    if (!it->paramTypes.isEmpty()) n.metadata->insert(QStringLiteral("paramTypes"), it->paramTypes.join(QStringLiteral(", ")));
    if (!it->returnType.isEmpty()) n.metadata->insert(QStringLiteral("returns"), it->returnType);
    n.metadata->insert(QStringLiteral("body"), it->body.join(u'\n'));
    if (it->flow) n.metadata->insert(QStringLiteral("flow"), flowJson(*it->flow));
  }
  for (const QString& w : warnings_) qCDebug(lcTranslate).noquote() << "[convert] " + w;
  return {merged, c2f::dedupeEdges(mergedEdges)};
}
