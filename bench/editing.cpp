// The code editor's logic on 10,000-line documents: the source formatter with
// its safety net, and one keystroke's logic (Enter, "(", "}", a quote,
// Backspace) on a document whose scan state is cached per line.

#include <QFile>

#include "bench_main.h"
#include "services/editing/code_formatter.h"
#include "services/editing/editor_buffer.h"
#include "services/editing/key_table.h"

namespace {

QString readData(const QString& relative) {
  QFile f(QStringLiteral(QV_TEST_DATA_DIR) + u'/' + relative);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Whole copies of a corpus file until the text has `lines` lines.
QString document(const QString& relative, int lines) {
  const QString one = readData(relative);
  QString out;
  while (out.count(u'\n') < lines) out += one;
  int cut = 0;
  for (int k = 0; k < lines; ++k) cut = out.indexOf(u'\n', cut) + 1;
  return out.left(cut);
}

const char* const kFormatFiles[] = {"format/dart/exercise_bank.dart",
                                    "format/python/exercise_bank.py", "format/c/exercise_bank.c"};

void BM_FormatSource(benchmark::State& state) {
  const QString path = QString::fromUtf8(kFormatFiles[state.range(0)]);
  const QString text = document(path, 10000);
  const QString name = path.section(u'/', -1);
  for (auto _ : state) benchmark::DoNotOptimize(formatSource(name, text, 4));
  state.SetLabel(name.toStdString());
}
BENCHMARK(BM_FormatSource)->ArgName("file")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// A 10,000-line Dart document with a small function in its middle; each
// keystroke is routed through the key table, applied to the buffer (whose
// scan state is cached per line) and then taken back, so every iteration sees
// the same document. The figure covers the keystroke and its undo.
// End of the text's last line that holds code (before any final line breaks).
int lastLineEnd(const QString& text) {
  int end = text.size();
  while (end > 0 && text[end - 1] == u'\n') --end;
  return end;
}

struct Keystroke {
  const char* name;
  int key;
  const char* text;
  const char* marker;  // where the caret goes: the position after this text in the probe
};

const Keystroke kKeystrokes[] = {
    {"enter", Qt::Key_Return, "\r", "void probe() {"},
    {"paren", Qt::Key_ParenLeft, "(", "  call"},
    {"brace", Qt::Key_BraceRight, "}", "  done();\n  "},
    {"quote", Qt::Key_QuoteDbl, "\"", "  s = "},
    {"backspace", Qt::Key_Backspace, "\b", "  pair("},
};

void BM_Keystroke(benchmark::State& state) {
  const Keystroke& k = kKeystrokes[state.range(0)];
  const QString probe = QStringLiteral(
      "void probe() {\n  call;\n  s = ;\n  pair();\n  if (x) {\n    done();\n  \n}\n");
  QString doc = document(QStringLiteral("format/dart/exercise_bank.dart"), 10000);
  const int at = doc.size() / 2;
  const int lineStart = doc.lastIndexOf(u'\n', at) + 1;
  doc.insert(lineStart, probe);
  const int caret = lineStart + probe.indexOf(QString::fromUtf8(k.marker)) + int(strlen(k.marker));
  EditorBuffer buffer(doc, QStringLiteral("dart"), 4);
  buffer.setSelection(TextSelection::collapsed(caret));
  buffer.scan().stateAt(buffer.text(), caret);  // the document was scanned when it opened
  KeyInput key;
  key.key = k.key;
  key.text = QString::fromUtf8(k.text);
  for (auto _ : state) {
    const KeyOutcome o = routeKey(key, KeyState{}, buffer.context());
    if (!o.edit) {
      state.SkipWithError("the key made no edit");
      break;
    }
    const QString removed = buffer.text().mid(o.edit->start, o.edit->end - o.edit->start);
    buffer.apply(*o.edit);
    buffer.apply(TextEdit{o.edit->start, o.edit->start + int(o.edit->text.size()), removed,
                          TextSelection::collapsed(caret)});
  }
  state.SetLabel(k.name);
}
BENCHMARK(BM_Keystroke)->ArgName("key")->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// A keystroke far from the latest edit: an edit on the first line, then Enter
// on the last. The cache rescans the edited line and takes the 10,000 lines
// below it back as they stand once the states agree. Each iteration makes the
// first edit (and takes it back) before the Enter it measures.
void BM_KeystrokeAfterEditAtTop(benchmark::State& state) {
  QString doc = document(QStringLiteral("format/dart/exercise_bank.dart"), 10000);
  EditorBuffer buffer(doc, QStringLiteral("dart"), 4);
  const int caret = lastLineEnd(buffer.text());
  KeyInput enter;
  enter.key = Qt::Key_Return;
  enter.text = QStringLiteral("\r");
  for (auto _ : state) {
    state.PauseTiming();
    buffer.apply(TextEdit{0, 0, QStringLiteral("x"), TextSelection::collapsed(1)});
    buffer.apply(TextEdit{0, 1, QString(), TextSelection::collapsed(caret)});
    state.ResumeTiming();
    const KeyOutcome o = routeKey(enter, KeyState{}, buffer.context());
    if (!o.edit) {
      state.SkipWithError("Enter made no edit");
      break;
    }
    benchmark::DoNotOptimize(o.edit->text);
  }
}
BENCHMARK(BM_KeystrokeAfterEditAtTop)->Unit(benchmark::kMicrosecond);

}  // namespace

QV_BENCHMARK_MAIN();
