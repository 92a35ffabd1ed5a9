program Kelulusan;
var
  nilai: integer;
begin
  write('Masukkan nilai ujian: ');
  readln(nilai);
  if nilai >= 75 then
    writeln('Lulus')
  else
    writeln('Tidak lulus');
end.
