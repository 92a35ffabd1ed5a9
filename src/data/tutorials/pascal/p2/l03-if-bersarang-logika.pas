program IfBersarang;
var
  nilai, kehadiran: integer;
begin
  nilai := 82;
  kehadiran := 90;
  writeln('Nilai: ', nilai, ', kehadiran: ', kehadiran, '%');
  if (nilai >= 75) and (kehadiran >= 80) then
    writeln('Lulus')
  else
  begin
    if nilai >= 75 then
      writeln('Nilai cukup, tetapi kehadiran kurang')
    else
      writeln('Perlu belajar lagi');
  end;
  if (nilai >= 90) or (kehadiran = 100) then
    writeln('Dapat penghargaan')
  else
    writeln('Terus tingkatkan prestasi');
end.
