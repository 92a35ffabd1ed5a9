program urutan;
var
  a, b, jumlah: integer;
begin
  readln(a);
  readln(b);
  jumlah := a + b;
  writeln('Jumlah: ', jumlah);
  writeln('Selisih: ', a - b);
  writeln('Hasil bagi: ', a div b);
  writeln('Sisa bagi: ', a mod b);
end.
