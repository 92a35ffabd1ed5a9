{$mode objfpc}
program jumlah;
var
  i, total: integer;
begin
  total := 0;
  for i := 1 to 1000 do
    total := total + i;
  writeln('Jumlah 1..1000 = ', total);
  writeln(total div 7, ' ', total mod 7);
end.
