program GradeNilai;
var
  nilai: integer;
begin
  write('Masukkan nilai (0-100): ');
  readln(nilai);
  // TODO: pakai if-then-else berantai:
  // TODO: nilai >= 90 'A', nilai >= 80 'B', nilai >= 70 'C', selain itu 'D'
  // TODO: ingat, tidak ada titik koma sebelum else
end.
