program BilanganBulatBesar;
var
  n, i, hasil: integer;
begin
  { integer punya 32 bit: nilai di luar batas melingkar }
  n := 2147483647;
  writeln('batas integer: ', n);
  writeln('dihitung 64 bit: ', n + 1);
  n := n + 1;
  writeln('disimpan: ', n);
  hasil := 1;
  for i := 1 to 15 do
  begin
    hasil := hasil * i;
    writeln(i:2, '! = ', hasil);
  end;
  writeln(100000 * 100000);
end.
