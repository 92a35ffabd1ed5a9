program IfBersarang;
var
  a, b, c, k: integer;
begin
  for k := 1 to 4 do
  begin
    readln(a, b, c);
    write(a, ' ', b, ' ', c, ': ');
    if a > b then
      if a > c then writeln('a terbesar')
      else writeln('c terbesar')
    else if b > c then
      writeln('b terbesar')
    else
      writeln('c terbesar');
    if a = b then
    begin
      if b = c then writeln('  ketiganya sama')
    end
    else writeln('  a dan b beda');
    if (a < b) and (b < c) then writeln('  urut naik')
    else if not ((a < b) or (b < c)) then writeln('  tidak naik sama sekali');
  end;
end.
