program GanjilGenap;
var
  n, i, jumlahGenap, jumlahGanjil: integer;
begin
  readln(n);
  jumlahGenap := 0;
  jumlahGanjil := 0;
  for i := 1 to n do
    if i mod 2 = 0 then
      jumlahGenap := jumlahGenap + i
    else
      jumlahGanjil := jumlahGanjil + i;
  writeln('Jumlah bilangan genap 1..', n, ' = ', jumlahGenap);
  writeln('Jumlah bilangan ganjil 1..', n, ' = ', jumlahGanjil);
  if odd(n) then writeln(n, ' adalah bilangan ganjil')
  else writeln(n, ' adalah bilangan genap');
  if odd(-7) then writeln('-7 ganjil');
end.
