program LuasLingkaran;
const
  PI = 3.14159;
var
  r, luas, keliling: real;
begin
  write('Jari-jari: ');
  readln(r);
  luas := PI * r * r;
  keliling := 2 * PI * r;
  writeln('Luas     = ', luas:10:2);
  writeln('Keliling = ', keliling:10:2);
  writeln('Luas (3 desimal): ', luas:0:3);
  writeln('Dibulatkan: ', round(luas));
  writeln('Dipotong: ', trunc(luas));
end.
