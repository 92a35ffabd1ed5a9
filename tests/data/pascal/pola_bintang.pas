program PolaBintang;
var
  i, j, n: integer;
begin
  n := 5;
  for i := 1 to n do
  begin
    for j := 1 to i do
      write('*');
    writeln;
  end;
  writeln;
  for i := n downto 1 do
  begin
    for j := 1 to n - i do
      write(' ');
    for j := 1 to 2 * i - 1 do
      write('*');
    writeln;
  end;
end.
