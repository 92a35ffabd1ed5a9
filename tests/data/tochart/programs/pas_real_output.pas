program keliling;
var
  r, luas: real;
  besar: boolean;
begin
  readln(r);
  luas := 3.14 * r * r;
  writeln('Luas = ', luas:0:2);
  writeln('Luas = ', luas:10:3);
  writeln(luas);
  besar := luas > 50;
  writeln('Besar: ', besar);
  writeln(7 / 2:0:2);
  writeln('[', 42:6, ']');
end.
