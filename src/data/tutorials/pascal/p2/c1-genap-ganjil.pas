program GenapAtauGanjil;
var
  n: integer;
begin
  write('Masukkan bilangan: ');
  readln(n);
  // TODO: jika n mod 2 = 0 tampilkan 'Genap'
  // TODO: selain itu (else) tampilkan 'Ganjil'
end.
