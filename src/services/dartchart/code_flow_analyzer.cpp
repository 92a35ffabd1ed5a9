/*
 * Walks a set of Dart sources from one entry file along local imports, then gathers symbols,
 * import cycles, findings and the flowchart of one entry function. A short-lived Analysis does the
 * work in a fixed order: visit() fills parsed, imports and findings, findCycles() reads imports,
 * collectSymbols() reads parsed, and run() then hands the collected functions to a FlowBuilder.
 * Parsed files sit behind shared pointers, because declarations in the result point into their
 * trees after the Analysis is gone. Problems are collected as diagnostics, and a file that cannot
 * be parsed drops out while the rest goes on.
 */
#include "services/dartchart/code_flow_analyzer.h"

#include <QSet>
#include <exception>

#include "services/dart/dart_ast.h"
#include "services/dart/dart_unit.h"
#include "services/dartchart/dart_flow_builder.h"

namespace dartchart {

// The importing file's own folder plays no part. With a key "lib/util.dart", the URI
// "../lib/util.dart" matches in full; with "util.dart" as the sole key, the full rest misses and
// the last segment matches. A rest without a slash also works: lastIndexOf() gives -1, so mid(0)
// keeps the whole text.
QString resolveImport(const QString& uri, const QHash<QString, QString>& files) {
  QString rest = uri;
  while (true) {
    if (rest.startsWith(QLatin1String("./"))) rest = rest.mid(2);
    else if (rest.startsWith(QLatin1String("../"))) rest = rest.mid(3);
    else break;
  }
  if (files.contains(rest)) return rest;
  const QString last = rest.mid(rest.lastIndexOf(u'/') + 1);
  return files.contains(last) ? last : QString();
}

}  // namespace dartchart

namespace {

using dartchart::FlowBuilder;

// State of one analysis. It holds a reference to the analyzer and must not outlive it; analyze()
// uses it as a temporary within a single expression.
class Analysis {
 public:
  explicit Analysis(const CodeFlowAnalyzer& a) : in(a) {}

  FlowchartAnalysis run();

 private:
  void visit(const QString& key);
  std::shared_ptr<const ParsedDartFile> parse(const QString& key);
  void collectSymbols(const std::shared_ptr<const ParsedDartFile>& file, FlowchartAnalysis& out);
  void checkSetter(const ParsedDartFile& file, const dart::FunctionDeclaration& setter, const QString& name);
  void findCycles(QStringList& cycles) const;
  void warn(const QString& message, const QString& file, int line = 1) {
    findings.append({FlowDiagLevel::warning, message, file, line});
  }
  void error(const QString& message, const QString& file, int line = 1) {
    findings.append({FlowDiagLevel::error, message, file, line});
  }

  const CodeFlowAnalyzer& in;
  QList<FlowDiagnostic> findings;
  OrderedMap<QString, std::shared_ptr<const ParsedDartFile>> parsed;
  OrderedMap<QString, QStringList> imports;
  // Counts import directives, not files: two files that import the same target add two.
  int importsResolved = 0;
};

// The key must be in the files map, as the iterator is dereferenced unchecked; visit() tests that
// first. Null means the file is left out, with a finding already recorded. Syntax errors alone do
// not give null: they are reported and the tree is still used, so later code has to cope with
// missing parts.
std::shared_ptr<const ParsedDartFile> Analysis::parse(const QString& key) {
  const QString& source = *in.files.constFind(key);
  if (source.size() > in.maxFileChars) {
    warn(QStringLiteral("File terlalu besar untuk dianalisis: ") + key, key);
    return nullptr;
  }
  try {
    auto file = std::make_shared<ParsedDartFile>();
    file->path = key;
    file->unit = dart::parseUnit(source);
    for (const dart::SyntaxDiagnostic& d : file->unit->diagnostics())
      if (d.severity == dart::Severity::Error) error(d.message, key, file->lineOf(d.offset));
    return file;
  } catch (const std::exception& e) {
    error(QStringLiteral("Gagal mengurai ") + key + QStringLiteral(": ") + QString::fromUtf8(e.what()), key);
  } catch (...) {
    error(QStringLiteral("Gagal mengurai ") + key + QStringLiteral(": kesalahan tak dikenal"), key);
  }
  return nullptr;
}

// Depth first through local imports; a file is recorded before its imports
// are visited, so files that import each other are read once. The walk keeps
// its own stack: a long chain of imports must not exhaust the call stack.
void Analysis::visit(const QString& entry) {
  QList<QString> stack{entry};
  while (!stack.isEmpty()) {
    const QString key = stack.takeLast();
    // A key can wait on the stack several times when several files import it, so the test belongs
    // here, when it is taken off, and not where it is pushed.
    if (parsed.contains(key)) continue;
    if (!in.files.contains(key)) {
      error(QStringLiteral("File tidak ditemukan: ") + key, key);
      continue;
    }
    std::shared_ptr<const ParsedDartFile> file = parse(key);
    if (!file) continue;
    parsed.insert(key, file);
    QStringList list;
    const dart::ParsedUnit& unit = *file->unit;
    for (const dart::Declaration* d : unit.root()->directives) {
      const auto* imp = d->as<dart::ImportDirective>();
      if (imp == nullptr) continue;
      const std::optional<QString> uri = unit.stringValue(imp->uri);
      if (!uri || uri->isEmpty()) continue;
      if (uri->startsWith(QLatin1String("dart:")) || uri->startsWith(QLatin1String("package:"))) continue;
      const QString target = dartchart::resolveImport(*uri, in.files);
      if (target.isEmpty()) {
        warn(QStringLiteral("Import tidak ditemukan: ") + *uri, key, file->lineOf(imp->offset));
        continue;
      }
      list.append(target);
      ++importsResolved;
    }
    // Recorded even when the list is empty. A target that fails to parse gets no entry, which is
    // why findCycles() accepts a key without a list.
    imports.insert(key, list);
    // Reversed onto the stack, so the first import is visited first.
    for (qsizetype i = list.size() - 1; i >= 0; --i) stack.append(list[i]);
  }
}

// Depth-first search with explicit frames: path is the chain from the root, onPath mirrors it for
// quick lookup, and finished holds keys whose imports have been followed to the end. If a.dart and
// b.dart import each other, entering a.dart again with path [a.dart, b.dart] gives "a.dart ->
// b.dart -> a.dart"; the later root b.dart is already finished and adds nothing.
void Analysis::findCycles(QStringList& cycles) const {
  QSet<QString> onPath, finished;
  QStringList path;
  struct Frame {
    QString key;
    qsizetype next = 0;
  };
  for (const auto& [root, unused] : imports) {
    Q_UNUSED(unused);
    QList<Frame> frames;
    auto enter = [&](const QString& key) {
      if (onPath.contains(key)) {
        QStringList cycle = path.mid(path.indexOf(key));
        cycle.append(key);
        const QString text = cycle.join(QStringLiteral(" -> "));
        if (!cycles.contains(text)) cycles.append(text);
        return;
      }
      if (finished.contains(key)) return;
      onPath.insert(key);
      path.append(key);
      frames.append({key, 0});
    };
    enter(root);
    while (!frames.isEmpty()) {
      Frame& top = frames.last();
      const QStringList* list = imports.find(top.key);
      if (list && top.next < list->size()) {
        // enter() may append to frames and so invalidate top. The index is therefore advanced
        // before the call, and the loop fetches top afresh afterwards.
        enter(list->at(top.next++));
        continue;
      }
      // top refers into frames, so that list is popped last. path and onPath must shrink together,
      // or a key already left behind would be reported as part of a cycle.
      path.removeLast();
      onPath.remove(top.key);
      finished.insert(top.key);
      frames.removeLast();
    }
  }
}

QStringList parameterNames(const dart::ParsedUnit& unit, const dart::FormalParameterList* list) {
  QStringList names;
  if (list == nullptr) return names;
  for (const dart::FormalParameter* p : list->parameters) {
    const QString name = unit.name(p->name).toString();
    // A nameless parameter keeps its place as "?", so positions in the result still match the
    // parameter list.
    names.append(name.isEmpty() ? QStringLiteral("?") : name);
  }
  return names;
}

FunctionKind kindOf(dart::PropertyKind p, FunctionKind plain) {
  switch (p) {
    case dart::PropertyKind::Getter: return FunctionKind::getter;
    case dart::PropertyKind::Setter: return FunctionKind::setter;
    case dart::PropertyKind::None: break;
  }
  return plain;
}

// Offsets are clamped to the source: in a text of 100 characters, 90 to 120 gives the last 10. A
// reversed range gives an empty text.
QString sliceOf(const QString& src, int start, int end) {
  start = qBound(0, start, static_cast<int>(src.size()));
  end = qBound(0, end, static_cast<int>(src.size()));
  return start < end ? src.mid(start, end - start) : QString();
}

// Reports at most one return per setter, the first the walk meets. A bare `return;` has no
// expression and is accepted.
void Analysis::checkSetter(const ParsedDartFile& file, const dart::FunctionDeclaration& setter, const QString& name) {
  const dart::ReturnStatement* first = nullptr;
  dart::walk(setter.function ? setter.function->body : nullptr, [&first](const dart::Node* n) {
    if (first) return false;
    if (const auto* r = n->as<dart::ReturnStatement>(); r && r->expression) {
      first = r;
      return false;
    }
    return true;
  });
  if (first == nullptr) return;
  error(QStringLiteral("Dart semantic error: setter \"") + name +
            QStringLiteral("\" tidak boleh mengembalikan nilai (return)"),
        file.path, file.lineOf(first->offset));
}

void Analysis::collectSymbols(const std::shared_ptr<const ParsedDartFile>& file, FlowchartAnalysis& out) {
  const dart::ParsedUnit& unit = *file->unit;
  const QString& src = unit.source();
  const QString& key = file->path;
  for (const dart::Declaration* d : unit.root()->declarations) {
    if (const auto* f = d->as<dart::FunctionDeclaration>()) {
      FunctionDecl decl;
      decl.functionName = unit.name(f->name).toString();
      decl.file = key;
      decl.line = unit.lineOf(f->name ? f->name->offset : f->offset);
      decl.kind = kindOf(f->property, FunctionKind::function);
      if (f->function) decl.params = parameterNames(unit, f->function->parameters);
      decl.sourceCode = sliceOf(src, f->offset, f->end());
      // Keys read "util.dart:helper" for a top-level function and "util.dart:Foo.bar" for a class
      // member.
      decl.symbolKey = key + u':' + decl.functionName;
      // body points into the tree that the parsed file owns, and the parsed map dies with this
      // Analysis, so the declaration carries the shared file along with the pointer.
      decl.parsedFile = file;
      decl.body = f->function ? f->function->body : nullptr;
      out.functions.insert(decl.symbolKey, decl);
      if (decl.kind == FunctionKind::setter) checkSetter(*file, *f, decl.functionName);
    } else if (const auto* c = d->as<dart::ClassDeclaration>()) {
      FunctionDecl cls;
      cls.functionName = unit.name(c->name).toString();
      cls.file = key;
      cls.line = unit.lineOf(c->name ? c->name->offset : c->offset);
      cls.kind = FunctionKind::classDecl;
      // The text runs through the closing brace; a negative rightBrace means there is none, and
      // the node's own end is used instead.
      cls.sourceCode = sliceOf(src, c->offset, c->rightBrace >= 0 ? c->rightBrace + 1 : c->end());
      cls.symbolKey = key + u':' + cls.functionName;
      out.functions.insert(cls.symbolKey, cls);
      for (const dart::Declaration* m : c->members) {
        const auto* md = m->as<dart::MethodDeclaration>();
        if (md == nullptr) continue;
        FunctionDecl decl;
        decl.functionName = unit.name(md->name).toString();
        decl.file = key;
        decl.line = unit.lineOf(md->name ? md->name->offset : md->offset);
        decl.kind = kindOf(md->property, FunctionKind::method);
        decl.params = parameterNames(unit, md->parameters);
        decl.sourceCode = sliceOf(src, md->offset, md->end());
        decl.symbolKey = key + u':' + cls.functionName + u'.' + decl.functionName;
        decl.parsedFile = file;
        decl.body = md->body;
        out.functions.insert(decl.symbolKey, decl);
      }
    }
  }
}

// The order matters: visit() must fill parsed and imports before anything reads them, and the
// function index must be complete before the builder resolves calls against it.
FlowchartAnalysis Analysis::run() {
  visit(in.entryPath);
  FlowchartAnalysis out;
  findCycles(out.cycles);
  for (const auto& [key, file] : parsed) collectSymbols(file, out);
  out.filesAnalyzed = static_cast<int>(parsed.size());
  out.importsResolved = importsResolved;
  out.symbolCount = static_cast<int>(out.functions.size());
  // Copied after collectSymbols(), which can still add setter findings. From here on, new findings
  // go straight into out.diagnostics.
  out.diagnostics = findings;

  const std::shared_ptr<const ParsedDartFile>* entry = parsed.find(in.entryPath);
  // The entry file was absent, too large or failed to parse. The result still carries counts and
  // findings, but no nodes.
  if (entry == nullptr) return out;
  const ParsedDartFile& file = **entry;
  const dart::ParsedUnit& unit = *file.unit;

  const dart::FunctionDeclaration* main = nullptr;
  const dart::FunctionDeclaration* firstPlain = nullptr;
  for (const dart::Declaration* d : unit.root()->declarations) {
    const auto* f = d->as<dart::FunctionDeclaration>();
    if (f == nullptr) continue;
    if (unit.name(f->name) == u"main") {
      main = f;
      break;
    }
    // Getters and setters are passed over as a substitute for main.
    if (firstPlain == nullptr && f->property == dart::PropertyKind::None) firstPlain = f;
  }
  // The builder works on references into out: it appends call sites and findings there while it
  // reads the functions, so out has to stay in place until the chart is built.
  FlowBuilder builder(out.callSites, out.diagnostics, in.entryPath, file, out.functions);
  FlowChart chart;
  const QString prefix = QStringLiteral("Tidak ada fungsi main() di ") + in.entryPath;
  if (main != nullptr) {
    chart = builder.buildEntryChart(*main);
  } else if (firstPlain != nullptr) {
    const QString name = unit.name(firstPlain->name).toString();
    out.diagnostics.append({FlowDiagLevel::warning, prefix + QStringLiteral(" — memakai ") + name + QStringLiteral("()"),
                            in.entryPath, unit.lineOf(firstPlain->name ? firstPlain->name->offset : firstPlain->offset)});
    chart = builder.buildEntryChart(*firstPlain);
  } else {
    out.diagnostics.append({FlowDiagLevel::warning, prefix + QStringLiteral(" — flowchart kosong"), in.entryPath, 1});
    chart = builder.buildEmptyChart();
  }
  out.nodes = chart.first;
  out.edges = chart.second;
  return out;
}

}  // namespace

CodeFlowAnalyzer::CodeFlowAnalyzer(QHash<QString, QString> files_, QString entryPath_, int maxFileChars_)
    : files(std::move(files_)), entryPath(std::move(entryPath_)), maxFileChars(maxFileChars_) {}

// Each call starts from a fresh Analysis, so no findings or parsed files carry over from an
// earlier call.
FlowchartAnalysis CodeFlowAnalyzer::analyze() { return Analysis(*this).run(); }
