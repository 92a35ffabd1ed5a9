program TabelSuhu;
var
  c: integer;
  f, k: real;
begin
  writeln('Celsius  Fahrenheit   Kelvin');
  c := -20;
  while c <= 100 do
  begin
    f := c * 9 / 5 + 32;
    k := c + 273.15;
    writeln(c:7, f:12:1, k:9:2);
    c := c + 15;
  end;
end.
