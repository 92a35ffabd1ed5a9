program predikat;
var
  nilai: integer;
begin
  readln(nilai);
  if nilai >= 85 then
    writeln('Predikat A')
  else if nilai >= 70 then
    writeln('Predikat B')
  else if nilai >= 55 then
    writeln('Predikat C')
  else
    writeln('Predikat D');
  if nilai mod 2 = 0 then
  begin
    writeln('Nilai genap');
  end
  else
  begin
    writeln('Nilai ganjil');
  end;
  writeln('Selesai');
end.
