/*
 * Builds the texts of the guided tour and starts it over the page. The start-up path first checks
 * the stored flag and then goes through the same show call as a start on demand, so both share the
 * visibility check and the way the flag is written.
 */
#include "pages/desktop/workbench_tour.h"

#include "services/core/preferences.h"
#include "widgets/coach_overlay.h"

namespace workbench_tour {

// The list order is the order of the tour. The canvas serves twice: the last step speaks of the
// Learn menu, but the targets hold no menu to point at.
QList<CoachStep> steps(const WorkbenchTourTargets& t) {
  // Indonesian in both interface languages. Steps 1 and 2 say where the
  // palette really is (left) and that its shapes are dragged onto the canvas.
  return {
      {t.canvas, QStringLiteral("Mulai Membuat Flowchart"),
       QStringLiteral("Buat flowchart dari palet node di kiri: seret bentuk ke canvas. Klik-kanan pada garis panah "
                      "untuk mengedit label, membalik arah, atau menghapusnya."),
       {}},
      {t.paletteTab, QStringLiteral("Palet Node"),
       QStringLiteral("Panel ini berisi bentuk node: proses, keputusan, input/output, dan lainnya. Seret bentuk ke "
                      "canvas untuk menempatkannya."),
       {}},
      {t.examplesTab, QStringLiteral("Contoh Siap Pakai"),
       QStringLiteral("Tab Contoh menyediakan flowchart jadi (luas segitiga, faktorial, fibonaci, dll.) yang bisa "
                      "langsung disisipkan, dijalankan, dan dipelajari."),
       {}},
      {t.undoButton, QStringLiteral("Undo / Redo"),
       QStringLiteral("Batalkan (Ctrl+Z) atau kembalikan (Ctrl+Y) perubahan. Semua node, edge, dan tata letak tercatat "
                      "dalam history."),
       {}},
      {t.runButton, QStringLiteral("Jalankan Simulasi"),
       QStringLiteral("Tekan Run (F5) untuk menjalankan flowchart. Gunakan Back/Next/Pause untuk menelusuri langkah "
                      "demi langkah, dan lihat output di panel bawah."),
       {}},
      {t.codeTab, QStringLiteral("Kode dari Flowchart"),
       QStringLiteral("Tab Code menampilkan kode hasil generate (Dart/Python/C/C++/Pascal). Bisa disalin, disimpan, atau "
                      "dibuka di editor penuh — sama seperti di HP."),
       {}},
      {t.saveButton, QStringLiteral("Simpan Pekerjaan"),
       QStringLiteral("Simpan flowchart sebagai file .quorvane (Ctrl+S). Ada autosave berkala, daftar file terbaru, dan "
                      "ekspor PDF/PNG untuk berbagi."),
       {}},
      {t.canvas, QStringLiteral("Menu Belajar & Ulangan Harian"),
       QStringLiteral("Lewat menu Belajar di atas: Ulangan Harian (ujian ber-token guru), Kuis Interaktif, RPP, dan "
                      "Progress — fitur yang sama dengan aplikasi HP."),
       {}},
  };
}

CoachOverlay* show(QWidget* page, Preferences& prefs, const WorkbenchTourTargets& targets) {
  // A hidden page gets no tour and leaves the flag untouched, so a later start can still show it.
  if (!page || !page->isVisible()) return nullptr;
  // The store outlives every page (it belongs to the application scope).
  Preferences* store = &prefs;
  return runCoachOverlay(
      page,
      [store](bool closed) {
        // The flag is written only when the overlay reports true. After false the tour stays
        // unseen, and maybeShowOnStart offers it again.
        if (closed) store->setBool(QString::fromLatin1(kSeenKey), true);
      },
      steps(targets));
}

CoachOverlay* maybeShowOnStart(QWidget* page, Preferences& prefs, const WorkbenchTourTargets& targets) {
  // The default of false makes a fresh store count as unseen. A null result can mean either
  // already seen or page not visible, so callers cannot tell the two apart.
  if (prefs.getBool(QString::fromLatin1(kSeenKey), false)) return nullptr;
  return show(page, prefs, targets);
}

}  // namespace workbench_tour
