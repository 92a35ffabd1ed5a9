program NamaHari;
var
  h: integer;
begin
  for h := 0 to 8 do
  begin
    write(h, ': ');
    case h of
      1: writeln('Senin');
      2: writeln('Selasa');
      3: writeln('Rabu');
      4: writeln('Kamis');
      5: writeln('Jumat');
      6, 7: writeln('Akhir pekan');
    else
      writeln('Bukan hari');
    end;
  end;
end.
