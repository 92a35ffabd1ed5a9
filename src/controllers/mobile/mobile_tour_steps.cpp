/*
 * Builds the phone tour's balloon list for one language and supplies two hooks for the code that
 * runs it. The texts are fixed when the list is built, so a change of language needs a new list.
 * The step hook looks up its position in the list it is given, turns the target found there into a
 * flag on the editor state and notifies. The other hook stores the mark that the tour was seen.
 */
#include "controllers/mobile/mobile_tour_steps.h"

#include "controllers/mobile/mobile_editor_state.h"
#include "services/core/preferences.h"

// List order is tour order. Targets repeat (run, grid and redo twice, info four times), so a step
// is identified by its index and not by its target.
QList<MobileTourStep> mobileTourSteps(bool en) {
  using T = MobileTourTarget;
  // Indonesian comes first and English second: pick("Berhenti", "Stop") yields "Stop" when `en` is
  // true. Texts written without pick read the same in both languages.
  auto pick = [en](const char* id, const char* english) { return QString::fromUtf8(en ? english : id); };
  const QString menuBody = en ? QStringLiteral("Add node — Save Flowchart — Examples — Language")
                              : QStringLiteral("Tambah Node — Simpan Flowchart — Contoh — Bahasa");
  // Each entry follows the field order of MobileTourStep: target, title, body, action. An entry
  // that leaves out the action gets `none` from the default member value; only the first and the
  // last entry set one.
  return {
      {T::menu, QStringLiteral("Menu"), menuBody, MobileTourAction::randomExample},
      {T::connect, pick("Sambungkan", "Connect"),
       pick("Aktifkan sambungan untuk membuat atau menghapus panah antar node.",
            "Enable connections to create or remove arrows between nodes.")},
      {T::mode, QStringLiteral("Edit / Navigate"),
       pick("Beralih antara Edit (seret) dan Navigate (geser/zoom).", "Toggle between Edit (drag) and Navigate (pan/zoom).")},
      {T::delay, QStringLiteral("Delay"), QStringLiteral("Atur delay simulasi flowchart")},
      {T::fit, QStringLiteral("Center the flowchart"), QStringLiteral("Center the flowchart at current position.")},
      {T::edgeMode, QStringLiteral("Switch Edge arrows"), QStringLiteral("Switch edge arrow at current flowchart.")},
      {T::grid, QStringLiteral("Switch Grid"), QStringLiteral("Switch grid to the area at current flowchart.")},
      {T::info, QStringLiteral("Info flowchart"), QStringLiteral("Info flowchart at current position.")},
      {T::editor, QStringLiteral("Text Editor"), QStringLiteral("Text editor to edit code.")},
      {T::run, QStringLiteral("Run flowchart"),
       QStringLiteral("Tekan tombol Run untuk menjalankan flowchart dan melihat output.")},
      {T::run, pick("Jalankan", "Run"),
       pick("Jalankan flowchart dan periksa hasilnya.", "Run the flowchart and inspect the results.")},
      {T::stop, pick("Berhenti", "Stop"), QStringLiteral("Hentikan simulasi flowchart yang sedang berjalan.")},
      {T::explore, pick("Jelajahi Aplikasi", "Explore App"),
       pick("Panduan ini dapat dilihat lagi melalui tombol tutorial.",
            "This guide can be viewed again via the tutorial button.")},
      {T::manual, pick("Buku Manual", "Manual Book"),
       pick("Baca manual pengguna dan buku petunjuk penggunaan.", "Read the user manual and instruction book.")},
      {T::undo, QStringLiteral("Undo / Redo"),
       QStringLiteral("Batalkan atau kembalikan perubahan dengan tombol Undo (Ctrl+Z) dan Redo (Ctrl+Y). Semua "
                      "perubahan node, edge, dan tata letak tercatat dalam history.")},
      {T::redo, QStringLiteral("Multi-select & Batch"),
       QStringLiteral("Tahan Shift lalu klik node untuk memilih banyak node sekaligus. Setelah terpilih, kamu bisa "
                      "drag semua, duplikat (Ctrl+D), atau hapus (Del) secara bersamaan.")},
      {T::redo, QStringLiteral("Copy / Paste / Duplikat"),
       QStringLiteral("Salin node dengan Ctrl+C, tempel dengan Ctrl+V, atau duplikat langsung dengan Ctrl+D. Edge "
                      "antar node yang dicopy ikut terbawa.")},
      {T::grid, QStringLiteral("Snap-to-grid"),
       QStringLiteral("Node otomatis menempel ke grid 20px saat digerakkan. Hasilnya rapi dan presisi. Kamu bisa "
                      "matikan grid dari footer.")},
      {T::info, QStringLiteral("Menu Belajar"),
       QStringLiteral("Geser dari kiri atau tap ikon menu untuk membuka Drawer. Di sana ada Modul Belajar (materi "
                      "logika), Kuis Interaktif (uji pemahaman), dan Progress Tracker (pantau perkembanganmu).")},
      {T::info, QStringLiteral("Double-tap Label Edge"),
       QStringLiteral("Double-tap pada garis edge di canvas untuk mengedit label. Label sangat berguna untuk memberi "
                      "keterangan pada percabangan (misal \"ya\" / \"tidak\").")},
      {T::info, QStringLiteral("Node Persiapan (Preparation)"),
       QStringLiteral("Node segi enam (hexagon) untuk menyiapkan nilai awal sebelum proses utama, misalnya "
                      "inisialisasi counter & accumulator: total = 0 dan i = 1. Buka Add → pilih bentuk hexagon untuk "
                      "menambahkannya. Tekan Berikutnya untuk menyisipkan contoh \"Jumlah 1..n\"."),
       MobileTourAction::sumExample},
  };
}

void mobileTourStepChanged(MobileEditorState& state, const QList<MobileTourStep>& steps, int index) {
  // The range test must come before the lookup, because QList does not accept an index outside its
  // bounds. A rejected call leaves the flag as it was and notifies nobody.
  if (!state.isShown() || index < 0 || index >= steps.size()) return;
  const MobileTourTarget t = steps[index].target;
  // Assigned on every accepted step, so moving on also clears it: the zero-based indexes 9 and 10
  // (run) and 11 (stop) give true, index 12 (explore) gives false again.
  state.tourShowsStop = t == MobileTourTarget::run || t == MobileTourTarget::stop;
  state.notify();
}

// The key is the name under which the mark is stored, so renaming it would leave marks that were
// already saved unread. Repeated calls store the same value.
void markMobileCoachSeen(Preferences& prefs) { prefs.setBool(QStringLiteral("seen_flowchart_tutorial"), true); }
