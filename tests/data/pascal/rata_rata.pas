program RataRata;
var
  n, i: integer;
  x, total, rata: real;
begin
  write('Banyak data: ');
  readln(n);
  total := 0;
  for i := 1 to n do
  begin
    write('Data ke-', i, ': ');
    readln(x);
    total := total + x;
  end;
  rata := total / n;
  writeln('Jumlah = ', total:0:2);
  writeln('Rata-rata = ', rata:0:2);
  if rata >= 75 then writeln('Lulus') else writeln('Belum lulus');
end.
