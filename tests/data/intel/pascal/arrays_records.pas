program DataSiswa;

type
  TSiswa = record
    nama: string;
    nilai: integer;
  end;
  THari = (Senin, Selasa, Rabu);

const
  JUMLAH_SISWA = 3;

var
  daftar: array[1..JUMLAH_SISWA] of TSiswa;
  skor: array[1..5] of integer;
  total, i: integer;
  hari: THari;
  rataan: real;

begin
  daftar[1].nama := 'Ani';
  daftar[1].nilai := 90;
  daftar[2].nama := 'Budi';
  daftar[2].nilai := 72;
  daftar[3].nama := 'Citra';
  daftar[3].nilai := 85;

  total := 0;
  for i := 1 to JUMLAH_SISWA do
  begin
    total := total + daftar[i].nilai;
    skor[i] := daftar[i].nilai div 10;
  end;
  rataan := total / JUMLAH_SISWA;
  writeln('rata-rata: ', rataan:0:1);
  for i := 1 to JUMLAH_SISWA do
    writeln(daftar[i].nama, ' ', skor[i]);

  hari := Selasa;
  if hari = Selasa then
    writeln('hari kedua');
  writeln('urutan hari: ', ord(hari));
end.
