program WhileDo;
var
  i: integer;
begin
  i := 1;
  while i <= 5 do
  begin
    writeln('Putaran ke-', i);
    i := i + 1;
  end;
  writeln('Selesai, nilai i sekarang ', i);
end.
