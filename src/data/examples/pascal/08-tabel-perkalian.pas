program TabelPerkalian;
var
  i: integer;
begin
  writeln('Tabel perkalian 7');
  for i := 1 to 10 do
    writeln(i, ' x 7 = ', i * 7);
end.
