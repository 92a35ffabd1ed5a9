program bilangan;
var
  n, i: integer;
  genap: boolean;
begin
  write('Masukkan n: ');
  readln(n);
  for i := 1 to n do
  begin
    genap := (i mod 2 = 0);
    if genap then
      writeln(i, ' genap')
    else
      writeln(i, ' ganjil');
  end;
  writeln('Selesai');
end.
