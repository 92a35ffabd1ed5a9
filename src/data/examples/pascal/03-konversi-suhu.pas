program KonversiSuhu;
var
  celsius, fahrenheit: real;
begin
  write('Suhu dalam Celsius: ');
  readln(celsius);
  fahrenheit := celsius * 9 / 5 + 32;
  writeln('Celsius    : ', celsius:0:1);
  writeln('Fahrenheit : ', fahrenheit:0:1);
end.
