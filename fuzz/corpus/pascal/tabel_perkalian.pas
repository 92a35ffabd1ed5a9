program TabelPerkalian;
var
  baris, kolom: integer;
begin
  write('   |');
  for kolom := 1 to 9 do
    write(kolom:4);
  writeln;
  writeln('---+------------------------------------');
  for baris := 1 to 9 do
  begin
    write(baris:2, ' |');
    for kolom := 1 to 9 do
      write(baris * kolom:4);
    writeln;
  end;
end.
