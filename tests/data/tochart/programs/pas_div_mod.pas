program bagi;
var
  a, b: integer;
  hasil: real;
begin
  a := -7;
  b := 2;
  writeln(a div b, ' ', a mod 3);
  hasil := a / b;
  writeln(hasil:0:2);
  writeln(10 / 4:0:1);
  writeln(a, b);
end.
