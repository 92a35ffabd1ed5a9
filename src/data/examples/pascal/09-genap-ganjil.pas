program GenapGanjil;
var
  n: integer;
begin
  write('Masukkan bilangan: ');
  readln(n);
  if n mod 2 = 0 then
    writeln(n, ' adalah bilangan genap')
  else
    writeln(n, ' adalah bilangan ganjil');
end.
