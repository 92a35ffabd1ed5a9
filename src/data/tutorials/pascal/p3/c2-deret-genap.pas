program DeretGenap;
var
  i: integer;
begin
  writeln('Bilangan genap 2 sampai 20:');
  i := 2;
  // TODO: while i <= 20 do, dengan badan dibungkus begin ... end;
  // TODO: di dalam badan: writeln(i); lalu i := i + 2;
end.
