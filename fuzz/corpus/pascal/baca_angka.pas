program BacaAngka;
var
  a, b, c, jumlah: integer;
  x: real;
  nama: string;
begin
  read(a, b);
  read(c);
  readln;
  jumlah := a + b + c;
  writeln('Jumlah tiga bilangan: ', jumlah);
  read(x);
  readln(nama);
  writeln('x = ', x:0:2, ', sisa baris = [', nama, ']');
  readln(a);
  read(b);
  read(c);
  writeln(a, ' ', b, ' ', c);
end.
