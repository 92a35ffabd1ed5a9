program Jumlah;
var
  n, i: integer;
  total: longint;
begin
  write('Masukkan n: ');
  readln(n);
  total := 0;
  for i := 1 to n do
    total := total + i;   { tambah ke total }
  writeln('Jumlah = ', total);
end.
