/*
 * Turns a template into lines with coloured runs and keeps the state behind the teacher's preview
 * card. templateLines() finds the student's regions and hands the lines outside them to
 * highlightLine(), which looks names up in keywordsFor(). The controller runs two independent
 * loads: loadSummary() at construction and on a new class code, and load() when its owner asks for
 * the tasks. Both write their answer into members and then emit changed(), after which the getters
 * and text methods give the new state.
 */
#include "services/classroom/practice_preview.h"

#include <QPointer>
#include <QRegularExpression>

#include "services/classroom/practice_server_client.h"
#include "services/classroom/practice_template.h"

namespace practice_preview {

namespace {

QSet<QString> set(std::initializer_list<const char*> words) {
  QSet<QString> out;
  for (const char* w : words) out.insert(QString::fromLatin1(w));
  return out;
}

}  // namespace

// The sets are built on the first call and live as long as the program, so the returned reference
// stays valid. Dart is the fall-through: a new language needs its own test below, or its lines are
// coloured as Dart.
const QSet<QString>& keywordsFor(const QString& lang) {
  static const QSet<QString> dart = set({"void", "main", "print", "var", "int", "double", "String", "bool", "if", "else",
                                         "for", "while", "return", "const", "final", "new", "import", "class", "true",
                                         "false", "null", "as", "is", "in", "this"});
  static const QSet<QString> python = set({"print", "input", "def", "return", "if", "elif", "else", "for", "while", "in",
                                           "range", "int", "str", "float", "bool", "True", "False", "None", "break",
                                           "continue", "and", "or", "not", "import", "from", "len", "lambda", "global"});
  static const QSet<QString> c = set({"int", "char", "float", "double", "void", "return", "if", "else", "for", "while",
                                      "do", "switch", "case", "break", "continue", "struct", "sizeof", "printf", "scanf",
                                      "main", "unsigned", "long", "short", "typedef"});
  static const QSet<QString> cpp = set({"int", "char", "float", "double", "void", "bool", "string", "return", "if",
                                        "else", "for", "while", "do", "switch", "case", "break", "continue", "struct",
                                        "class", "using", "namespace", "std", "cout", "cin", "endl", "printf", "scanf",
                                        "new", "true", "false", "public", "private", "main"});
  static const QSet<QString> pascal = set({"program", "begin", "end", "var", "integer", "real", "string", "char",
                                           "boolean", "if", "then", "else", "for", "to", "downto", "do", "while",
                                           "repeat", "until", "case", "of", "function", "procedure", "writeln", "write",
                                           "readln", "read", "and", "or", "not", "true", "false", "div", "mod", "uses",
                                           "const", "array", "type", "record"});
  if (lang == u"python") return python;
  if (lang == u"c") return c;
  if (lang == u"cpp") return cpp;
  if (lang == u"pascal") return pascal;
  return dart;
}

// In C, "int x = 5; // n" gives a keyword run at 0 of length 3, a number at 8 of length 1 and a
// comment at 11 of length 4. The name x is matched too, but gets no run because it is not in the
// set.
QList<TokenRun> highlightLine(const QString& line, const QString& lang) {
  // Tried in this order at each position: strings, comments, numbers, names.
  static const QRegularExpression token(QStringLiteral(
      R"re("([^"\\]*)"|'([^'\\]*)'|//[^\n]*|#[^\n]*|\b\d+(\.\d+)?\b|\b[A-Za-z_][A-Za-z0-9_]*\b)re"));
  const QSet<QString>& keywords = keywordsFor(lang);
  QList<TokenRun> runs;
  QRegularExpressionMatchIterator it = token.globalMatch(line);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    const QStringView text = m.capturedView(0);
    // Each alternative of the pattern takes at least one character, so front() has something to
    // read, and the opening characters tell which alternative matched.
    const QChar first = text.front();
    // The kind starts as keyword because the name branch below sets none. Names are matched whole,
    // so the print in printer is not coloured.
    TokenRun run{int(m.capturedStart(0)), int(m.capturedLength(0)), TokenKind::keyword};
    if (first == u'"' || first == u'\'') run.kind = TokenKind::string;
    else if (text.startsWith(u"//") || first == u'#') run.kind = TokenKind::comment;
    else if (first.isDigit()) run.kind = TokenKind::number;
    else if (!keywords.contains(text.toString())) continue;
    runs.append(run);
  }
  return runs;
}

QList<TemplateLine> templateLines(const QString& templateText, const QString& lang) {
  const QString start = PracticeTemplate::startMarkerFor(lang), end = PracticeTemplate::endMarkerFor(lang);
  QList<TemplateLine> out;
  bool inside = false;
  for (const QString& line : PracticeTemplate::normalizeLineEndings(templateText).split(QLatin1Char('\n'))) {
    // The flag goes up before the line is stored and comes down after it, which is what puts both
    // marker lines inside the region. The lines "a", start, "b", end, "c" get false, true, true,
    // true, false. contains() also finds a marker that is indented.
    if (line.contains(start)) inside = true;
    TemplateLine t{line, inside, {}};
    if (!inside) t.runs = highlightLine(line, lang);
    out.append(t);
    if (line.contains(end)) inside = false;
  }
  return out;
}

}  // namespace practice_preview

PracticePreviewController::PracticePreviewController(const std::optional<QString>& classCode, QObject* parent)
    : QObject(parent), classCode_(classCode) {
  // The changed() sent from here reaches no one, since nothing can be connected yet; an owner
  // reads the getters once after construction.
  loadSummary();
}

void PracticePreviewController::setClassCode(const std::optional<QString>& classCode) {
  if (classCode == classCode_) return;
  classCode_ = classCode;
  emit changed();
  loadSummary();
}

// Only records the choice: the tasks held stay those of the last load() until it is called again.
// The same goes for setLang().
void PracticePreviewController::setPhase(int phase) {
  if (phase == phase_) return;
  phase_ = phase;
  emit changed();
}

void PracticePreviewController::setLang(const QString& lang) {
  if (lang == lang_) return;
  lang_ = lang;
  emit changed();
}

void PracticePreviewController::loadSummary() {
  const QString code = classCode_.value_or(QString()).trimmed();
  if (code.isEmpty()) return;
  summaryLoading_ = true;
  summaryError_.reset();
  emit changed();
  // Loads may overlap when the class changes quickly; the last started wins,
  // so an older class's summary never replaces the current one.
  const int seq = ++summarySeq_;
  QPointer<PracticePreviewController> self(this);
  PracticeServerClient::fetchPracticeSummary(code, this, [self, seq](std::optional<PracticeSummary> summary) {
    // With two loads under way numbered 1 and 2, answer 1 finds summarySeq_ at 2 and leaves
    // without touching summaryLoading_, because load 2 is still running and clears it itself.
    if (!self || seq != self->summarySeq_) return;
    self->summaryLoading_ = false;
    // A failure sets only the error; summary_ keeps what it held.
    if (summary) self->summary_ = std::move(summary);
    else self->summaryError_ = QStringLiteral("Ringkasan gagal dimuat — periksa koneksi.");
    emit self->changed();
  });
}

void PracticePreviewController::load() {
  // One task load at a time: a call made while another runs is dropped, not queued. That is why
  // this load needs no sequence number.
  if (loading_) return;
  const QString code = classCode_.value_or(QString()).trimmed();
  if (code.isEmpty()) {
    error_ = QStringLiteral("Kode kelas kosong — isi dulu di kartu Kelas di atas.");
    assignments_.clear();
    emit changed();
    return;
  }
  loading_ = true;
  error_.reset();
  emit changed();
  QPointer<PracticePreviewController> self(this);
  PracticeServerClient::fetchAssignments(code, phase_, lang_, this, [self](std::optional<PracticeFetchResult> result) {
    if (!self) return;
    self->loading_ = false;
    if (!result) {
      self->error_ = QStringLiteral("Gagal mengambil data — periksa koneksi ke server.");
      // Back to the default, so that a token state from an earlier load does not outlive the
      // failure. resultNote() tests error_ first, so the error is what shows.
      self->active_ = true;
      self->className_.reset();
      self->assignments_.clear();
    } else {
      self->active_ = result->active;
      self->className_ = result->className;
      self->assignments_ = result->assignments;
    }
    emit self->changed();
  });
}

QString PracticePreviewController::intro() const {
  QString out = QStringLiteral("Template assignment persis seperti di web admin (warna VS Code Dark+, sorotan kuning = "
                               "area yang dikerjakan siswa).");
  if (className_) out += QStringLiteral(" · ") + *className_;
  return out;
}

QList<PracticePhaseSummary> PracticePreviewController::summaryPhases() const {
  QList<PracticePhaseSummary> out;
  if (!summary_) return out;
  for (const PracticePhaseSummary& p : summary_->phases)
    if (p.assignments > 0) out.append(p);
  return out;
}

// Phase 2 with 3 tasks, 12 tests, 4 samples and the languages dart 2 and python 1 reads "Fase 2: 3
// tgs · 12 tes (4 contoh) · dart 2, python 1". The sample part goes when there are none, and the
// language part when there is a single language, whose count would add little.
QString PracticePreviewController::chipText(const PracticePhaseSummary& p) {
  QString out = QStringLiteral("Fase %1: %2 tgs · %3 tes").arg(p.phase).arg(p.assignments).arg(p.tests);
  if (p.samples > 0) out += QStringLiteral(" (%1 contoh)").arg(p.samples);
  if (p.langs.size() > 1) {
    QStringList langs;
    for (const auto& [key, count] : p.langs) langs << key + QLatin1Char(' ') + QString::number(count);
    out += QStringLiteral(" · ") + langs.join(QStringLiteral(", "));
  }
  return out;
}

// The order of the tests decides which note wins. Loading hides the rest, an error comes before
// the token state, and an inactive token comes before the empty list, so that the list is not
// reported as merely empty when the token is the reason.
std::optional<QString> PracticePreviewController::resultNote() const {
  if (loading_) return std::nullopt;
  if (error_) return error_;
  if (!active_)
    return QStringLiteral("Token fase %1 belum aktif — assignment hanya dirilis saat token aktif (sama seperti ulangan "
                          "harian).")
        .arg(phase_);
  if (assignments_.isEmpty())
    return QStringLiteral("Belum ada assignment untuk fase %1 / bahasa %2.").arg(phase_).arg(lang_);
  return std::nullopt;
}

// The first of each pair is the key that keywordsFor() and the requests work with, the second the
// label to show. The keys must stay as they are spelled there.
QList<std::pair<QString, QString>> PracticePreviewController::languageChoices() {
  return {{QStringLiteral("dart"), QStringLiteral("Dart")},
          {QStringLiteral("python"), QStringLiteral("Python")},
          {QStringLiteral("c"), QStringLiteral("C")},
          {QStringLiteral("cpp"), QStringLiteral("C++")},
          {QStringLiteral("pascal"), QStringLiteral("Pascal")}};
}
