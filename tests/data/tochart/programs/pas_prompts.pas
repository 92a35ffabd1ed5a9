program JumlahN;
var
  n, i, jumlah: integer;
begin
  write('Masukkan N: ');
  readln(n);
  jumlah := 0;
  for i := 1 to n do
  begin
    jumlah := jumlah + i;
    write(i, ' ');
  end;
  writeln;
  writeln('Jumlah = ', jumlah);
end.
