program IfThenElse;
var
  nilai: integer;
begin
  nilai := 80;
  writeln('Nilai: ', nilai);
  if nilai >= 75 then
  begin
    writeln('Status: Lulus');
    writeln('Selamat, pertahankan!');
  end
  else
  begin
    writeln('Status: Belum lulus');
    writeln('Ayo ikut remedial.');
  end;
end.
