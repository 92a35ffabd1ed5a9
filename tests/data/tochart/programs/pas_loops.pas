program perulangan;
var
  n, i, j, total, x: integer;
begin
  readln(n);
  total := 0;
  for i := 1 to n do
    total := total + i;
  writeln('Total: ', total);
  i := n;
  while i > 0 do
  begin
    writeln('Hitung mundur ', i);
    i := i - 1;
  end;
  x := 1;
  repeat
    x := x * 2;
  until x > 40;
  writeln('x = ', x);
  for i := 1 to 3 do
  begin
    for j := 1 to 2 do
      writeln(i, ' kali ', j, ' = ', i * j);
  end;
  for i := 3 downto 1 do
    writeln('Turun ', i);
end.
