program RataRataTigaNilai;
var
  nilai1, nilai2, nilai3: integer;
begin
  write('Nilai 1: ');
  readln(nilai1);
  write('Nilai 2: ');
  readln(nilai2);
  write('Nilai 3: ');
  readln(nilai3);
  // TODO: tambahkan variabel rata: real, lalu rata := (nilai1 + nilai2 + nilai3) / 3.0;
  // TODO: tampilkan rata-rata dengan format :0:2
  // TODO: jika rata >= 75 tampilkan 'LULUS'
end.
