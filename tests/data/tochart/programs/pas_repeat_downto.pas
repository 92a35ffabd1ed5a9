program ulang;
var
  i, n, jumlah: integer;
begin
  readln(n);
  jumlah := 0;
  i := 1;
  repeat
    jumlah := jumlah + i;
    i := i + 1;
  until i > n;
  writeln('Jumlah: ', jumlah);
  for i := n downto 1 do
    write(i, ' ');
  writeln;
  while n > 1 do
    n := n div 2;
  writeln('Akhir: ', n);
end.
