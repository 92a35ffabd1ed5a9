program NilaiSiswa;
const
  JUMLAH = 4;
var
  i, nilai, total, tertinggi, lulus: integer;
  nama, namaTertinggi: string;
  rata: real;
function predikat(n: integer): char;
begin
  if n >= 85 then predikat := 'A'
  else if n >= 70 then predikat := 'B'
  else if n >= 55 then predikat := 'C'
  else predikat := 'D';
end;
begin
  total := 0; tertinggi := -1; lulus := 0;
  for i := 1 to JUMLAH do
  begin
    write('Nama siswa ', i, ': '); readln(nama);
    write('Nilai ', nama, ': '); readln(nilai);
    total := total + nilai;
    if nilai > tertinggi then
    begin
      tertinggi := nilai;
      namaTertinggi := nama;
    end;
    if nilai >= 70 then lulus := lulus + 1;
    writeln(nama, ' mendapat ', predikat(nilai));
  end;
  rata := total / JUMLAH;
  writeln('Rata-rata kelas: ', rata:6:2);
  writeln('Tertinggi: ', namaTertinggi, ' (', tertinggi, ')');
  writeln('Lulus: ', lulus, ' dari ', JUMLAH, ' siswa');
end.
