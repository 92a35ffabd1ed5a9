// The code editor on a 10,000-line C file, offscreen: one keystroke until
// the code field has repainted, and opening the file until its first paint.

#include <QKeyEvent>
#include <QScrollBar>
#include <memory>

#include "bench_main.h"
#include "services/core/preferences.h"
#include "services/editing/editor_palette.h"
#include "widgets/editor/code_field.h"
#include "widgets/editor/text_file_editor.h"

namespace {

// Two header lines are followed by blocks of exactly ten lines, so the step of 10 in the loop must
// match the line breaks in the literals. The count starts at 2 and stops at 10,002, after 1,000
// functions numbered 0 to 999.
QString bigSource() {
  QString s;
  s.reserve(400000);
  s += "#include <stdio.h>\n\n";
  int line = 2;
  for (int f = 0; line < 10000; ++f) {
    s += QStringLiteral("/* Fungsi ke-%1: menjumlahkan deret. */\n").arg(f);
    s += QStringLiteral("int hitung%1(int n) {\n    int total = 0;\n").arg(f);
    // The factor cycles from 1 to 7, so function 2 is the first to contain "total += i * 3", the
    // text the keystroke benchmark looks up.
    s += QStringLiteral("    for (int i = 0; i < n; i++) {\n        total += i * %1;\n    }\n").arg(f % 7 + 1);
    s += QStringLiteral("    printf(\"hasil %d\\n\", total);\n    return total;\n}\n\n");
    line += 10;
  }
  return s;
}

// The editor is given a raw pointer to the preferences. Members are destroyed in reverse order, so
// editor must stay declared after prefs.
struct Opened {
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
  std::unique_ptr<TextFileEditor> editor;
  explicit Opened(const QString& text) {
    editor = std::make_unique<TextFileEditor>(nullptr, prefs.get());
    editor->resize(1200, 800);
    editor->setPalette(editor_palettes::darkPlus());
    editor->setFileName(QStringLiteral("besar.c"));
    editor->setInitialText(text);
    editor->show();
    // repaint() paints before it returns instead of waiting for the event loop, so the first frame
    // is done when the constructor ends.
    editor->codeField()->viewport()->repaint();
  }
};

void BM_EditorOpen10kLines(benchmark::State& state) {
  const QString text = bigSource();
  for (auto _ : state) {
    Opened o(text);
    benchmark::DoNotOptimize(o.editor.get());
    // Destroying the editor is not part of opening a file, so the clock stops for it.
    state.PauseTiming();
    o.editor.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EditorOpen10kLines)->Unit(benchmark::kMillisecond);

void BM_EditorKeystroke10kLines(benchmark::State& state) {
  Opened o(bigSource());
  CodeField* field = o.editor->codeField();
  field->setFocus();
  o.editor->setJumpOffset(int(o.editor->text().indexOf(QStringLiteral("total += i * 3"))));
  // This paints the jump's result now, so that the first measured keystroke does not pay for it.
  field->viewport()->repaint();
  bool add = true;
  for (auto _ : state) {
    // A letter, then Backspace, so the text stays the same size.
    QKeyEvent press(QEvent::KeyPress, add ? Qt::Key_X : Qt::Key_Backspace, Qt::NoModifier,
                    add ? QStringLiteral("x") : QString());
    QCoreApplication::sendEvent(field, &press);
    field->viewport()->repaint();
    add = !add;
  }
}
BENCHMARK(BM_EditorKeystroke10kLines)->Unit(benchmark::kMillisecond);

}  // namespace

QV_BENCHMARK_MAIN();
