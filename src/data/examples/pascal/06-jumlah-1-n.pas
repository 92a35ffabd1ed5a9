program JumlahSatuSampaiN;
var
  n, i, total: integer;
begin
  write('Masukkan N: ');
  readln(n);
  total := 0;
  for i := 1 to n do
    total := total + i;
  writeln('Jumlah 1 sampai ', n, ' = ', total);
end.
