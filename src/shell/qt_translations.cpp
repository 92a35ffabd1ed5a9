/*
 * Keeps Qt's own strings in step with the language of the application's scope. On construction and
 * at each language change, apply() compares the scope's code with the one last applied, takes the
 * old translators out and installs what the new language needs. That is Qt's qtbase catalogue when
 * one loads, and for Indonesian also a translator that answers from a compiled-in table.
 * QCoreApplication is handed plain pointers while the two member pointers keep ownership, so
 * installing and removing go in pairs.
 */
#include "shell/qt_translations.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>

#include "services/l10n/app_localizations.h"
#include "shell/app_scope.h"

namespace {

struct Row {
  // Part of the lookup key, so a text used in two contexts needs two rows: "Delete" stands under
  // both QFileDialog and QLineEdit.
  const char* context;
  // Compared exactly, with mnemonic ampersands and line breaks: "&Open" and "Open" are separate
  // rows, and a row whose text differs from Qt's in one character is never found.
  const char* source;
  // UTF-8 text. Markers such as %1 must be kept, because Qt fills them in after the lookup.
  const char* indonesian;
};

// What the file dialogs, message boxes and text fields of Qt show.
constexpr Row kIndonesian[] = {
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Save", "Simpan"},
    {"QPlatformTheme", "Save All", "Simpan Semua"},
    {"QPlatformTheme", "Open", "Buka"},
    {"QPlatformTheme", "&Yes", "&Ya"},
    {"QPlatformTheme", "Yes to &All", "Ya untuk &Semua"},
    {"QPlatformTheme", "&No", "&Tidak"},
    {"QPlatformTheme", "N&o to All", "Tidak untuk Se&mua"},
    {"QPlatformTheme", "Abort", "Hentikan"},
    {"QPlatformTheme", "Retry", "Coba Lagi"},
    {"QPlatformTheme", "Ignore", "Abaikan"},
    {"QPlatformTheme", "Close", "Tutup"},
    {"QPlatformTheme", "Cancel", "Batal"},
    {"QPlatformTheme", "Discard", "Buang"},
    {"QPlatformTheme", "Help", "Bantuan"},
    {"QPlatformTheme", "Apply", "Terapkan"},
    {"QPlatformTheme", "Reset", "Atur Ulang"},
    {"QPlatformTheme", "Restore Defaults", "Kembalikan Bawaan"},
    {"QDialogButtonBox", "OK", "OK"},
    {"QFileDialog", "Look in:", "Lihat di:"},
    {"QFileDialog", "File &name:", "&Nama berkas:"},
    {"QFileDialog", "Files of type:", "Jenis berkas:"},
    {"QFileDialog", "Directory:", "Folder:"},
    {"QFileDialog", "&Open", "&Buka"},
    {"QFileDialog", "&Save", "&Simpan"},
    {"QFileDialog", "&Choose", "&Pilih"},
    {"QFileDialog", "Open", "Buka"},
    {"QFileDialog", "Save As", "Simpan Sebagai"},
    {"QFileDialog", "Find Directory", "Cari Folder"},
    {"QFileDialog", "All Files (*)", "Semua Berkas (*)"},
    {"QFileDialog", "All files (*)", "Semua berkas (*)"},
    {"QFileDialog", "Directories", "Folder"},
    {"QFileDialog", "Files", "Berkas"},
    {"QFileDialog", "Back", "Kembali"},
    {"QFileDialog", "Forward", "Maju"},
    {"QFileDialog", "Go back", "Kembali"},
    {"QFileDialog", "Go forward", "Maju"},
    {"QFileDialog", "Parent Directory", "Folder Induk"},
    {"QFileDialog", "Go to the parent directory", "Ke folder induk"},
    {"QFileDialog", "Create New Folder", "Buat Folder Baru"},
    {"QFileDialog", "Create a New Folder", "Buat folder baru"},
    {"QFileDialog", "New Folder", "Folder Baru"},
    {"QFileDialog", "&New Folder", "Folder &Baru"},
    {"QFileDialog", "List View", "Tampilan Daftar"},
    {"QFileDialog", "Detail View", "Tampilan Rinci"},
    {"QFileDialog", "Change to list view mode", "Tampilkan sebagai daftar"},
    {"QFileDialog", "Change to detail view mode", "Tampilkan dengan rincian"},
    {"QFileDialog", "Recent Places", "Tempat Terakhir"},
    {"QFileDialog", "Sidebar", "Bilah samping"},
    {"QFileDialog", "List of places and bookmarks", "Daftar tempat dan penanda"},
    {"QFileDialog", "&Rename", "&Ganti Nama"},
    {"QFileDialog", "&Delete", "&Hapus"},
    {"QFileDialog", "Delete", "Hapus"},
    {"QFileDialog", "Remove", "Hapus"},
    {"QFileDialog", "Show &hidden files", "Tampilkan berkas &tersembunyi"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 sudah ada.\nGanti berkas itu?"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Yakin ingin menghapus '%1'?"},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
     "'%1' dilindungi dari penulisan.\nTetap hapus?"},
    {"QFileDialog", "Could not delete directory.", "Folder tidak dapat dihapus."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nFolder tidak ditemukan.\nPeriksa kembali nama foldernya."},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nBerkas tidak ditemukan.\nPeriksa kembali nama berkasnya."},
    {"QFileSystemModel", "Name", "Nama"},
    {"QFileSystemModel", "Size", "Ukuran"},
    {"QFileSystemModel", "Type", "Jenis"},
    {"QFileSystemModel", "Kind", "Jenis"},
    {"QFileSystemModel", "Date Modified", "Tanggal Diubah"},
    {"QFileSystemModel", "My Computer", "Komputer Saya"},
    {"QFileSystemModel", "Computer", "Komputer"},
    {"QMessageBox", "Show Details...", "Tampilkan Rincian..."},
    {"QMessageBox", "Hide Details...", "Sembunyikan Rincian..."},
    {"QLineEdit", "&Undo", "&Urungkan"},
    {"QLineEdit", "&Redo", "U&lang"},
    {"QLineEdit", "Cu&t", "Po&tong"},
    {"QLineEdit", "&Copy", "&Salin"},
    {"QLineEdit", "&Paste", "&Tempel"},
    {"QLineEdit", "Delete", "Hapus"},
    {"QLineEdit", "Select All", "Pilih Semua"},
};

}  // namespace

// Answers from a hash built on the first call. The disambiguation and the plural count are
// ignored, so a source text has one translation per context. An unlisted text gives a null string,
// on which Qt asks the next installed translator and at last shows the source text.
QString IndonesianQtTexts::translate(const char* context, const char* sourceText, const char*, int) const {
  static const QHash<QString, QString> table = [] {
    QHash<QString, QString> t;
    // The unit separator keeps context and source apart in the key; without it "AB" with "C" and
    // "A" with "BC" would be the same entry. Should two rows share a key, the later one wins.
    for (const Row& r : kIndonesian)
      t.insert(QLatin1String(r.context) + QChar(u'\x1f') + QString::fromUtf8(r.source), QString::fromUtf8(r.indonesian));
    return t;
  }();
  if (!context || !sourceText) return {};
  // The key has to be put together exactly as in the table above, separator included.
  return table.value(QLatin1String(context) + QChar(u'\x1f') + QString::fromUtf8(sourceText));
}

// code_ is still empty here, so the direct apply() goes through for any real language code instead
// of stopping at its comparison.
QtTranslations::QtTranslations(AppScope& scope, QObject* parent) : QObject(parent), scope_(scope) {
  connect(&scope_, &AppScope::languageChanged, this, &QtTranslations::apply);
  apply();
}

QtTranslations::~QtTranslations() { removeAll(); }

// Takes each translator out of the application before freeing it. Either pointer may be null, as
// when no catalogue was found or the language is not Indonesian. code_ is left alone; apply() sets
// it.
void QtTranslations::removeAll() {
  if (shipped_) QCoreApplication::removeTranslator(shipped_.get());
  if (indonesian_) QCoreApplication::removeTranslator(indonesian_.get());
  shipped_.reset();
  indonesian_.reset();
}

void QtTranslations::apply() {
  const QString code = scope_.localizations().localeName();
  // A repeated signal for the same language stops here, which spares the widgets a needless round
  // of language change events.
  if (code == code_) return;
  removeAll();
  // Recorded before the return for English and before any loading, so installed() names the
  // language even when no translator ends up installed.
  code_ = code;
  // English is the language Qt's texts are written in.
  if (code == QLatin1String("en")) return;
  // Held in a local until loading succeeds, so shipped_ is non-null only for a translator that was
  // really installed.
  auto shipped = std::make_unique<QTranslator>();
  if (shipped->load(QLocale(code), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // The plain pointer stays good after the move below, which passes on ownership and leaves the
    // object where it is.
    QCoreApplication::installTranslator(shipped.get());
    shipped_ = std::move(shipped);
  }
  // Installed last on purpose: Qt asks the newest translator first, so the table goes before a
  // loaded catalogue, and texts it lacks pass on to that catalogue.
  if (code == QLatin1String("id")) {
    indonesian_ = std::make_unique<IndonesianQtTexts>();
    QCoreApplication::installTranslator(indonesian_.get());
  }
}
