program pilihan;
var
  hari: integer;
begin
  readln(hari);
  case hari of
    1: writeln('Senin');
    2, 3: writeln('Selasa atau Rabu');
    4..6: writeln('Kamis sampai Sabtu');
  else
    writeln('Minggu');
  end;
  writeln('Selesai');
end.
