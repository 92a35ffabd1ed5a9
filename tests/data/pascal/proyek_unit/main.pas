program ProyekUnit;
uses Geometri, Matematika;
var
  i: integer;
begin
  writeln('Kuadrat 4 = ', Kuadrat(4));
  writeln('Kubik 3 = ', Kubik(3));
  for i := 1 to 5 do
    write(Segitiga(i), ' ');
  writeln;
  writeln('Luas persegi panjang 3 x 4 = ', LuasPersegiPanjang(3, 4));
  writeln('Keliling lingkaran r=2: ', KelilingLingkaran(2):0:3);
  if i = 5 then exit;
  writeln('tidak tercetak');
end.
