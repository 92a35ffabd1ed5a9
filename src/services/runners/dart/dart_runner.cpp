#include "services/runners/dart/dart_runner.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrent>
#include <algorithm>
#include <pthread.h>

#include "services/dart/dart_unit.h"
#include "services/intel/dart_diagnostics.h"
#include "services/intel/diagnostic_localizer.h"
#include "services/runners/dart/dart_interp.h"
#include "services/runners/stdin_eof.h"

namespace dart_runner {

namespace {

const QString kStdoutMarker = QStringLiteral("__QRV_STDOUT__:");
const QString kStderrMarker = QStringLiteral("__QRV_STDERR__:");
const QString kWrapperPath = QStringLiteral("__entry_wrapper.dart");

QString marker() { return QString::fromUtf16(kQrvStdinEofMarker); }

const QString* findFile(const DartProjectFiles& files, const QString& path) {
  for (const auto& f : files)
    if (f.first == path) return &f.second;
  return nullptr;
}

QString reportText(const QStringList& lines) {
  QString r = QStringLiteral("Ada ") + QString::number(lines.size()) + QStringLiteral(" kesalahan:\n\n");
  for (const QString& l : lines) r += l + u'\n';
  r += QStringLiteral(
      "\nTips:\n"
      "- Periksa kembali kode program Anda dengan teliti.\n"
      "- Perhatikan contoh-contoh yang sudah diberikan oleh guru.\n"
      "- Jika masih bingung, jangan sungkan bertanya kepada guru.\n");
  return r;
}

// The analyser's message in the learner's language: our own table first,
// then the code-intelligence localiser.
QString localise(const QString& message) {
  const QString m = explainMessage(message);
  return m == message ? diagnostic_localizer::toId(message) : m;
}

}  // namespace

QString tag() { return QStringLiteral("dart_runner:zoned_print_capture:v4_stdin_eof"); }

QString errorLine(const QString& message) { return u'[' + tag() + QStringLiteral("] Error: ") + message; }

QString sanitizeSource(const QString& source) {
  QString s = source;
  if (s.startsWith(QChar(0xFEFF))) s.remove(0, 1);
  s.remove(QChar(0));
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(u'\r', u'\n');
  return s;
}

DartProjectFiles normaliseFiles(const DartProjectFiles& files) {
  DartProjectFiles out;
  for (const auto& [path, text] : files) {
    QString p = path;
    if (p.startsWith(u"package:")) {
      const int slash = p.indexOf(u'/');
      p = slash < 0 ? QString() : p.mid(slash + 1);
    }
    if (p.startsWith(u'/')) p.remove(0, 1);
    if (!p.toLower().endsWith(u".dart")) continue;
    const QString clean = sanitizeSource(text);
    auto it = std::find_if(out.begin(), out.end(), [&](const auto& f) { return f.first == p; });
    if (it != out.end()) it->second = clean;
    else out.append({p, clean});
  }
  return out;
}

QString missingMainMessage(const DartProjectFiles& files, const QString& mainPath) {
  if (!findFile(files, mainPath) && !findFile(files, u'/' + mainPath))
    return QStringLiteral("file utama \"") + mainPath + QStringLiteral("\" tidak ditemukan di file proyek.");
  const DartProjectFiles normalised = normaliseFiles(files);
  QString main = mainPath;
  if (main.startsWith(u'/')) main.remove(0, 1);
  if (findFile(normalised, main)) return {};
  QStringList names;
  for (const auto& f : normalised) names << f.first;
  QString list = names.mid(0, 20).join(QStringLiteral(", "));
  if (names.size() > 20) list += QStringLiteral(", ...");
  return QStringLiteral("file utama \"") + mainPath + QStringLiteral("\" (dibaca sebagai \"") + main +
         QStringLiteral("\") tidak ditemukan di file proyek. File yang tersedia: ") + list;
}

// ---- Rewrites -----------------------------------------------------------------------

QString applyDoubleDivisionCompat(const QString& source) {
  auto unit = dart::parseUnit(source);
  std::vector<std::pair<int, int>> ranges;
  dart::walk(unit->root(), [&](const dart::Node* n) {
    if (const auto* b = n->as<dart::Binary>(); b && b->op == dart::BinaryOp::Div && b->length > 0)
      ranges.emplace_back(b->offset, b->end());
    return true;
  });
  if (ranges.empty()) return source;
  std::sort(ranges.begin(), ranges.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second > b.second;
  });
  std::vector<std::pair<int, int>> kept;
  for (const auto& r : ranges) {
    if (!kept.empty() && kept.back().first <= r.first && kept.back().second >= r.second) continue;
    kept.push_back(r);
  }
  QString out = source;
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    out.insert(it->second, QStringLiteral(").toDouble()"));
    out.insert(it->first, u'(');
  }
  return out;
}

QString applyEmptyStatementCompat(const QString& source) {
  auto unit = dart::parseUnit(source);
  std::vector<std::pair<int, int>> ranges;
  dart::walk(unit->root(), [&](const dart::Node* n) {
    if (n->kind == dart::NodeKind::EmptyStatement && n->length > 0) ranges.emplace_back(n->offset, n->end());
    return true;
  });
  QString out = source;
  for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) out.replace(it->first, it->second - it->first, QStringLiteral("{}"));
  return out;
}

QString stdinLiteral(const QString& stdinText) {
  if (stdinText.isEmpty()) return QStringLiteral("''");
  QString s;
  s.reserve(stdinText.size() + 8);
  s += u'\'';
  for (QChar c : stdinText) {
    switch (c.unicode()) {
      case u'\\': s += QStringLiteral("\\\\"); break;
      case u'\'': s += QStringLiteral("\\'"); break;
      case u'\n': s += QStringLiteral("\\n"); break;
      case u'\r': s += QStringLiteral("\\r"); break;
      case u'$': s += QStringLiteral("\\$"); break;
      default: s += c;
    }
  }
  s += u'\'';
  return s;
}

QString preludeSource(const QString& literal) {
  return QStringLiteral(
             "const String __qrvStdoutMarker = '__QRV_STDOUT__:';\n"
             "const String __qrvStderrMarker = '__QRV_STDERR__:';\n"
             "final String _qrvStdinText = ") +
         literal +
         QStringLiteral(
             ";\n"
             "final List<String> _qrvStdinLines = (() {\n"
             "  final String t = _qrvStdinText.replaceAll('\\r\\n', '\\n').replaceAll('\\r', '\\n');\n"
             "  if (t.isEmpty) return <String>[];\n"
             "  final List<String> parts = t.split('\\n');\n"
             "  if (parts.last.isEmpty && (_qrvStdinText.endsWith('\\n') || _qrvStdinText.endsWith('\\r'))) {\n"
             "    parts.removeLast();\n"
             "  }\n"
             "  return parts;\n"
             "})();\n"
             "int _qrvStdinIndex = 0;\n"
             "bool __qrvStdinEof = false;\n"
             "String? __qrvStdinReadLineSync([Object? _]) {\n"
             "  if (_qrvStdinIndex >= _qrvStdinLines.length) {\n"
             "    if (!__qrvStdinEof) {\n"
             "      __qrvStdinEof = true;\n"
             "      print('__QRV_STDIN_EOF__:');\n"
             "    }\n"
             "    return null;\n"
             "  }\n"
             "  return _qrvStdinLines[_qrvStdinIndex++];\n"
             "}\n"
             "class __QrvStdinExhausted implements Exception {\n"
             "  const __QrvStdinExhausted();\n"
             "}\n"
             "String __qrvStdinReadLineSyncNonNull() {\n"
             "  final String? line = __qrvStdinReadLineSync();\n"
             "  if (line == null) throw const __QrvStdinExhausted();\n"
             "  return line;\n"
             "}\n"
             "void __qrvStdoutWrite([Object? value]) {\n"
             "  print('$__qrvStdoutMarker${value ?? ''}');\n"
             "}\n"
             "void __qrvStdoutWriteln([Object? value]) {\n"
             "  if (value != null) __qrvStdoutWrite(value);\n"
             "  print('');\n"
             "}\n"
             "void __qrvStderrWrite([Object? value]) {\n"
             "  print('$__qrvStderrMarker${value ?? ''}');\n"
             "}\n"
             "void __qrvStderrWriteln([Object? value]) {\n"
             "  if (value != null) __qrvStderrWrite(value);\n"
             "  print('');\n"
             "}\n");
}

QString applyIoShim(const QString& source, const QString& literal, int* linesAdded, int* insertLine) {
  static const QRegularExpression importRe(QStringLiteral(R"(^\s*import\s+['"]dart:io['"]\s*;\s*\n?)"),
                                           QRegularExpression::MultilineOption);
  QString s = source;
  int removedLines = 0;
  for (auto it = importRe.globalMatch(s); it.hasNext();) removedLines += static_cast<int>(it.next().captured(0).count(u'\n'));
  s.remove(importRe);
  static const std::pair<QRegularExpression, QString> calls[] = {
      {QRegularExpression(QStringLiteral(R"(\bstdout\.write\s*\()")), QStringLiteral("__qrvStdoutWrite(")},
      {QRegularExpression(QStringLiteral(R"(\bstdout\.writeln\s*\()")), QStringLiteral("__qrvStdoutWriteln(")},
      {QRegularExpression(QStringLiteral(R"(\bstderr\.write\s*\()")), QStringLiteral("__qrvStderrWrite(")},
      {QRegularExpression(QStringLiteral(R"(\bstderr\.writeln\s*\()")), QStringLiteral("__qrvStderrWriteln(")},
      {QRegularExpression(QStringLiteral(R"(\bstdin\.readLineSync\s*\(\s*\)\s*!)")), QStringLiteral("__qrvStdinReadLineSyncNonNull()")},
      {QRegularExpression(QStringLiteral(R"(\bstdin\.readLineSync\s*\()")), QStringLiteral("__qrvStdinReadLineSync(")},
  };
  for (const auto& [re, repl] : calls) s.replace(re, repl);
  s.replace(QStringLiteral("print('');"), QStringLiteral("__qrvStdoutWriteln();"));
  s.replace(QStringLiteral("print(\"\");"), QStringLiteral("__qrvStdoutWriteln();"));

  QString prelude = preludeSource(literal);
  while (!prelude.isEmpty() && prelude.back().isSpace()) prelude.chop(1);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList lines = s.split(u'\n');
  qsizetype at = lines.size();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QString t = lines[i];
    while (!t.isEmpty() && (t.front().isSpace() || t.front() == QChar(0xFEFF))) t.remove(0, 1);
    if (t.isEmpty()) continue;
    if (t.startsWith(u"library ") || t.startsWith(u"import ") || t.startsWith(u"export ") || t.startsWith(u"part ") ||
        t.startsWith(u"part of "))
      continue;
    at = i;
    break;
  }
  const QStringList preludeLines = prelude.split(u'\n');
  QStringList inserted = preludeLines;
  inserted << QString();
  for (qsizetype k = 0; k < inserted.size(); ++k) lines.insert(at + k, inserted[k]);
  if (linesAdded) *linesAdded = static_cast<int>(inserted.size()) - removedLines;
  if (insertLine) *insertLine = static_cast<int>(at) + 1;
  return lines.join(u'\n');
}

QString entryWrapper(const QString& mainPath) {
  return QStringLiteral("import 'package:default/") + mainPath + QStringLiteral("' as app;\n\nvoid main() {\n  app.main();\n}\n");
}

// ---- Failure texts ----------------------------------------------------------------------

QString describeEvalError(const QString& text) {
  QString t = text;
  if (t.startsWith(u"Exception: ")) t.remove(0, 11);
  return t;
}

QString stdinExhaustedHint(const QString& message) {
  const QString m = marker();
  if (!message.contains(m)) return message;
  QString t = message;
  t.remove(m);
  t = t.trimmed();
  t = t.section(u'\n', 0, 0);
  t.remove(QStringLiteral("Runtime error: "));
  return t + QStringLiteral("\n\nProgram meminta input lagi, tetapi ") + QString::fromUtf16(kQrvInputExhaustedPhrase) +
         QStringLiteral(".\nMasukkan satu nilai tambahan per baris untuk melanjutkan, atau hentikan program.");
}

// ---- Checks before the run -------------------------------------------------------------

QString explainMessage(const QString& message) {
  const QString& m = message;
  if (m.contains(u"A value of type 'String' can't be assigned to a variable of type 'int'"))
    return QStringLiteral("Nilai bertipe 'String' (teks) tidak bisa diisi ke variabel bertipe 'int' (bilangan bulat). Hapus tanda petik atau ganti dengan angka, misal: int a = 5;");
  if (m.contains(u"A value of type 'int' can't be assigned to a variable of type 'String'"))
    return QStringLiteral("Nilai bertipe 'int' (angka) tidak bisa diisi ke variabel bertipe 'String' (teks). Tambahkan tanda petik, misal: String a = '5';");
  if (m.contains(u"A value of type 'double' can't be assigned to a variable of type 'int'"))
    return QStringLiteral("Nilai bertipe 'double' (bilangan desimal) tidak bisa diisi ke variabel bertipe 'int' (bilangan bulat). Gunakan bilangan bulat tanpa koma, misal: int a = 9; bukan int a = 9.0;");
  if (m.contains(u"A value of type 'int' can't be assigned to a variable of type 'double'"))
    return QStringLiteral("Nilai bertipe 'int' (bilangan bulat) bisa diisi ke variabel bertipe 'double' (bilangan desimal), tapi perlu dikonversi secara eksplisit. Tambahkan .toDouble(), misal: double a = 9.toDouble();");
  if (m.contains(u"can't be assigned to a variable of type"))
    return QStringLiteral("Tipe data tidak cocok. Pastikan nilai yang diisi sesuai dengan tipe variabelnya.");
  if (m.startsWith(u"Undefined name") || m.startsWith(u"Undefined class") || m.startsWith(u"Undefined function")) {
    QString r = m;
    r.replace(QStringLiteral("Undefined name"), QStringLiteral("Nama tidak dikenal"));
    r.replace(QStringLiteral("Undefined class"), QStringLiteral("Kelas tidak dikenal"));
    r.replace(QStringLiteral("Undefined function"), QStringLiteral("Fungsi tidak dikenal"));
    return r;
  }
  if (m.contains(u"isn't a type")) return QString(m).replace(QStringLiteral("isn't a type"), QStringLiteral("bukan sebuah tipe"));
  if (m.contains(u"isn't defined")) return QString(m).replace(QStringLiteral("isn't defined"), QStringLiteral("belum didefinisikan"));
  if (m.contains(u"Expected to find")) {
    QString r = m;
    r.replace(QStringLiteral("Expected to find"), QStringLiteral("Kurang"));
    r.replace(QStringLiteral("';'"), QStringLiteral("tanda titik koma ';'"));
    r.replace(QStringLiteral("'}'"), QStringLiteral("tanda kurung tutup '}'"));
    r.replace(QStringLiteral("')'"), QStringLiteral("tanda kurung tutup ')'"));
    r.replace(QStringLiteral("']'"), QStringLiteral("tanda kurung siku tutup ']'"));
    return r;
  }
  if (m.contains(u"Expected an identifier")) return QStringLiteral("Seharusnya ada nama/identifier di sini. Periksa penulisan kode Anda.");
  if (m.contains(u"A function body must be provided"))
    return QStringLiteral("Kode ini berada di luar fungsi. Semua kode harus ditulis di dalam fungsi main() { ... }");
  if (m.contains(u"Unexpected text")) return QString(m).replace(QStringLiteral("Unexpected text"), QStringLiteral("Teks tidak sesuai"));
  if (m.contains(u"isn't used")) return QString();
  return m;
}

std::optional<QString> analysisReport(const DartProjectFiles& normalised) {
  QStringList lines;
  for (const auto& [path, text] : normalised) {
    auto unit = dart::parseUnit(text);
    for (const dart::SyntaxDiagnostic& d : unit->diagnostics()) {
      if (d.severity != dart::Severity::Error) continue;
      const QString message = localise(d.message);
      // A hidden message neither shows nor counts, so it cannot block a run unseen.
      if (message.isEmpty()) continue;
      QString line = QString::number(lines.size() + 1) + QStringLiteral(". ") + path + QStringLiteral(": baris ") +
                     QString::number(unit->lineOf(d.offset)) + QStringLiteral(": ") + message;
      if (!d.correction.isEmpty()) {
        QString c = diagnostic_localizer::toId(d.correction);
        if (c.isEmpty()) c = d.correction;
        line += QStringLiteral(" (Saran: ") + c + u')';
      }
      lines << line;
    }
  }
  if (lines.isEmpty()) return std::nullopt;
  return reportText(lines);
}

std::optional<QString> nullSafetyReport(const DartProjectFiles& normalised) {
  QStringList lines;
  for (const auto& [path, text] : normalised) {
    if (text.isEmpty() || text.size() > DartDiagnostics::kMaxSourceLength) continue;
    QList<DartDiagnostic> found = DartDiagnostics::nullSafetyIssues(text);
    std::stable_sort(found.begin(), found.end(),
                     [](const DartDiagnostic& a, const DartDiagnostic& b) { return a.offset < b.offset; });
    for (const DartDiagnostic& d : found) {
      const QString message = localise(d.message);
      if (message.isEmpty()) continue;
      lines << QString::number(lines.size() + 1) + QStringLiteral(". ") + path + QStringLiteral(": baris ") +
                   QString::number(d.lineOf(text)) + QStringLiteral(": ") + message;
    }
  }
  if (lines.isEmpty()) return std::nullopt;
  return reportText(lines);
}

QString dartSdkPath() {
  QString dir;
  if (qEnvironmentVariableIsSet("QUORVANE_DART_SDK")) dir = qEnvironmentVariable("QUORVANE_DART_SDK");
  else dir = qEnvironmentVariable("DART_SDK");
  if (dir.isEmpty()) return {};
  return QFileInfo::exists(dir + QStringLiteral("/lib/_internal/libraries.dart")) ? dir : QString();
}

}  // namespace dart_runner

using namespace dart_runner;

// ---- The caller's side -----------------------------------------------------------------

std::optional<RunnerResult> DartRunner::prepare(const DartProjectFiles& files, const QString& mainPath,
                                                const QString& stdinText, RunnerRequest* request) {
  const QString missing = missingMainMessage(files, mainPath);
  if (!missing.isEmpty()) {
    RunnerResult r;
    r.status = RunStatus::error;
    r.text = errorLine(missing);
    r.failure = missing;
    return r;
  }
  const DartProjectFiles normalised = normaliseFiles(files);
  for (auto check : {&analysisReport, &nullSafetyReport}) {
    if (std::optional<QString> report = check(normalised)) {
      RunnerResult r;
      r.status = RunStatus::report;
      r.text = *report;
      return r;
    }
  }
  QString main = mainPath;
  if (main.startsWith(u'/')) main.remove(0, 1);
  request->language = QStringLiteral("dart");
  request->files = normalised;
  request->entry = main;
  request->stdinText = stdinText;
  return std::nullopt;
}

QFuture<RunnerResult> DartRunner::runProject(const DartProjectFiles& files, const QString& mainPath,
                                             const QString& stdinText) {
  RunnerRequest request;
  if (std::optional<RunnerResult> early = prepare(files, mainPath, stdinText, &request))
    return QtFuture::makeReadyFuture(*early);
  return runProgram(request);
}

RunnerResult DartRunner::runProjectBlocking(const DartProjectFiles& files, const QString& mainPath,
                                            const QString& stdinText) {
  RunnerRequest request;
  if (std::optional<RunnerResult> early = prepare(files, mainPath, stdinText, &request)) return *early;
  return runProgramBlocking(request);
}

// ---- The worker's job --------------------------------------------------------------------

namespace {

// What the program prints, as the console shows it: a write without a line
// end waits for the next print and then stands on its own line.
struct Console {
  QString out;
  bool any = false;
  QString partial;
  bool eof = false;
  bool closed = false;

  void line(const QString& l) {
    if (any) out += u'\n';
    out += l;
    any = true;
    checkRunnerOutput(out);
  }
  void print(const QString& text) {
    if (text.startsWith(marker())) {
      if (!closed) eof = true;
      return;
    }
    if (text.startsWith(kStdoutMarker) || text.startsWith(kStderrMarker)) {
      partial += text.mid(15);
      if (out.size() + partial.size() > kRunnerOutputCap) {
        line(partial);
        partial.clear();
      }
      return;
    }
    bool flushed = false;
    if (!partial.isEmpty()) {
      line(partial);
      partial.clear();
      flushed = true;
    }
    if (text.isEmpty() && flushed) return;
    line(text);
  }
  QString finish() {
    if (!partial.isEmpty()) {
      line(partial);
      partial.clear();
    }
    return out;
  }
};

// Compile errors name lines of the rewritten main file; give them the
// learner's own line numbers again.
QString fixLines(const QString& message, int shift, int insertLine) {
  if (shift == 0) return message;
  static const QRegularExpression re(QStringLiteral(R"(\(baris (\d+)\))"));
  QString out = message;
  auto m = re.match(out);
  if (!m.hasMatch()) return out;
  int line = m.captured(1).toInt();
  if (line >= insertLine + shift) line -= shift;
  out.replace(m.capturedStart(1), m.capturedLength(1), QString::number(line));
  return out;
}

}  // namespace

RunnerOutcome runDartJob(const RunnerRequest& request) { return runDartJob(request, 7000); }

RunnerOutcome runDartJob(const RunnerRequest& request, int timeBudgetMs) {
  const QString missing = missingMainMessage(request.files, request.entry);
  if (!missing.isEmpty()) return RunnerOutcome::failed(errorLine(missing));
  DartProjectFiles files = normaliseFiles(request.files);
  QString main = request.entry;
  if (main.startsWith(u'/')) main.remove(0, 1);
  const QString literal = stdinLiteral(request.stdinText);
  static const QRegularExpression ioImport(QStringLiteral(R"(^\s*import\s+['"]dart:io['"]\s*;)"),
                                           QRegularExpression::MultilineOption);
  int shift = 0, insertLine = 0;
  for (auto& [path, text] : files) {
    text = applyEmptyStatementCompat(applyDoubleDivisionCompat(text));
    if (ioImport.match(text).hasMatch()) {
      int s = 0, at = 0;
      text = applyIoShim(text, literal, &s, &at);
      if (path == main) {
        shift = s;
        insertLine = at;
      }
    }
  }
  files.append({kWrapperPath, entryWrapper(main)});
  const QString filePart = QStringLiteral("\n\nFile: ") + main;

  Console console;
  console.closed = request.stdinClosed;
  dartrun::DartProgram program;
  program.setMainFile(main);
  try {
    program.compile(files, QStringLiteral("package:default/") + kWrapperPath);
  } catch (const dartrun::DartCompileFailure& f) {
    return RunnerOutcome::failed(errorLine(stdinExhaustedHint(describeEvalError(fixLines(f.text, shift, insertLine)))) + filePart);
  }
  program.setPrintHook([&console](const QString& line) { console.print(line); });
  program.setTimeBudget(timeBudgetMs);
  try {
    program.run(QStringLiteral("main"));
  } catch (const dartrun::DartRunFailure& f) {
    const QString output = console.finish();
    if (f.text == u"\x01timeout") {
      QString text = output;
      if (!text.isEmpty()) text += u'\n';
      return RunnerOutcome::failed(text + errorLine(QStringLiteral("program tidak selesai dalam 8 detik (kemungkinan loop tak berujung).")));
    }
    if (console.eof && f.text == u"Instance of '__QrvStdinExhausted'") return RunnerOutcome::inputExhausted(output);
    const QString first = f.text.section(u'\n', 0, 0);
    const QString message = stdinExhaustedHint(describeEvalError(QStringLiteral("Runtime error: ") + describeEvalError(first)));
    const QString line = errorLine(message) + filePart;
    if (console.eof) return RunnerOutcome::inputExhausted(output, line);
    return RunnerOutcome::failed(output, line);
  }
  const QString output = console.finish();
  if (console.eof) return RunnerOutcome::inputExhausted(output);
  return RunnerOutcome::finished(output);
}
