program JumlahSatuSampaiN;
var
  n, total: integer;
begin
  write('Masukkan N: ');
  readln(n);
  total := 0;
  // TODO: tambahkan variabel i: integer di bagian var
  // TODO: for i := 1 to n do total := total + i;
  writeln('Jumlah 1 sampai ', n, ' = ', total);
end.
