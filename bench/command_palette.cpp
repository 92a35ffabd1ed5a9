// The command palette with 2,000 entries: one keystroke in the search field
// (filter, lay out the rows, repaint the panel).

#include <QLineEdit>
#include <QPainter>

#include "bench_main.h"
#include "widgets/command_palette.h"

namespace {

void BM_PaletteKeystroke(benchmark::State& state) {
  QList<CommandPaletteEntry> entries;
  for (int i = 0; i < 2000; ++i) {
    // The kinds rotate with i: entry 0 is berkas_0 under Perintah, entry 1 berkas_1 under File and
    // entry 2 hitungNilai_2 under Simbol, so 666 of the 2,000 titles start with "hit".
    const int kind = i % 3;
    entries << CommandPaletteEntry{kind == 0 ? "Perintah" : kind == 1 ? "File" : "Simbol",
                                   QStringLiteral("%1_%2").arg(kind == 2 ? "hitungNilai" : "berkas").arg(i),
                                   kind == 1 ? QStringLiteral("Buka file") : QStringLiteral("lib.dart : baris %1").arg(i),
                                   QIcon(), QColor(Qt::blue), {}};
  }
  QWidget window;
  window.resize(1280, 800);
  // The dialog is given the address of window, so window is declared first and is destroyed last.
  CommandPaletteDialog dialog(entries, &window);
  dialog.setAttribute(Qt::WA_DontShowOnScreen);
  dialog.resize(1280, 800);
  dialog.show();
  QImage frame(1280, 800, QImage::Format_ARGB32_Premultiplied);
  // Neighbouring queries differ, also where the list wraps from "" back to "h"; setting an
  // unchanged text would emit no textChanged.
  const QStringList queries{"h", "hi", "hit", "hi", "h", ""};
  int k = 0;
  for (auto _ : state) {
    dialog.searchField()->setText(queries[k++ % queries.size()]);
    QPainter p(&frame);
    dialog.render(&p);
  }
}
BENCHMARK(BM_PaletteKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace

QV_BENCHMARK_MAIN();
