program Aritmetika;
var
  a, b: integer;
begin
  a := 17;
  b := 5;
  writeln(a, ' + ', b, ' = ', a + b);
  writeln(a, ' - ', b, ' = ', a - b);
  writeln(a, ' * ', b, ' = ', a * b);
  writeln(a, ' div ', b, ' = ', a div b);
  writeln(a, ' mod ', b, ' = ', a mod b);
  writeln(-a, ' div ', b, ' = ', -a div b);
  writeln(-a, ' mod ', b, ' = ', -a mod b);
  writeln(a, ' div ', -b, ' = ', a div -b);
  writeln(a, ' mod ', -b, ' = ', a mod -b);
  writeln('2 + 3 * 4 = ', 2 + 3 * 4);
  writeln('(2 + 3) * 4 = ', (2 + 3) * 4);
  writeln('100 div 7 * 7 + 100 mod 7 = ', 100 div 7 * 7 + 100 mod 7);
  writeln('a / b = ', a / b:0:2);
end.
