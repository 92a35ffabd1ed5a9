program ForDo;
var
  i, total: integer;
begin
  total := 0;
  for i := 1 to 5 do
  begin
    writeln('Bilangan ke-', i, ': ', i * i);
    total := total + i * i;
  end;
  writeln('Jumlah kuadrat = ', total);
end.
