program Hari;
var
  n: integer;
begin
  write('Nomor hari (1-7): ');
  readln(n);
  case n of
    1: writeln('Senin');
    2: writeln('Selasa');
    3: writeln('Rabu');
    4: writeln('Kamis');
    5: writeln('Jumat');
    6: writeln('Sabtu');
    7: writeln('Minggu');
  else
    writeln('Nomor tidak valid');
  end;
end.
