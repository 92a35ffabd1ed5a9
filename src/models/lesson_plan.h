#pragma once
// The teacher's lesson plan ("MODUL AJAR", shown as RPP): one curriculum
// element taught over a list of meetings, each with its goals, prerequisite
// competences, resource groups, four activity stages and student worksheet
// (LKPD). Plain values: built once by the content loader, then only read by
// the lesson plan page and its PDF.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct TujuanPembelajaran {
  QString teks;
};

struct KompetensiAwal {
  QString teks;
};

struct MediaAlat {
  QString kategori;   // "Media", "Alat dan Bahan", "Sumber Belajar"
  QStringList items;
};

struct DeepLearningTahap {
  QString tahap;     // "MEMAHAMI", "MENGAPLIKASI", "MEREFLEKSI"
  QString prinsip;   // "BERKESADARAN", "BERMAKNA" or empty
  QString deskripsi;
  std::optional<QStringList> langkah;   // absent in every reflecting stage
};

struct Lkpd {
  QString judul;
  QString petunjuk;
  QStringList soal;
};

struct Pertemuan {
  int nomor = 0;   // shown as is, never recomputed from the position
  QString judul;
  QString alokasiWaktu;
  QList<TujuanPembelajaran> tujuan;
  QList<KompetensiAwal> kompetensiAwal;
  QList<MediaAlat> mediaAlat;
  QList<DeepLearningTahap> tahapan;
  Lkpd lkpd;
  bool adaGame = false;
  bool adaTes = false;
};

struct ModulAjar {
  QString mataPelajaran;
  QString fase;
  QString kelas;
  QString elemen;
  QString capaianPembelajaran;
  QList<Pertemuan> daftarPertemuan;
};
