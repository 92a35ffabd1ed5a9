program KodeHuruf;
var
  c: char;
  n: integer;
begin
  for c := 'a' to 'j' do
    write(c);
  writeln;
  for c := 'Z' downto 'U' do
    write(c, ord(c):3, ' ');
  writeln;
  c := 'm';
  writeln('sesudah m: ', succ(c), ', sebelum m: ', pred(c));
  writeln('kode A = ', ord('A'), ', chr(66) = ', chr(66));
  writeln('huruf besar: ', upcase(c));
  n := ord('z') - ord('a') + 1;
  writeln('banyak huruf: ', n);
  writeln(succ(5), ' ', pred(10), ' ', ord(true), ' ', ord(7));
  c := chr(ord('a') + 2);
  if (c >= 'a') and (c <= 'z') then writeln(c, ' huruf kecil');
end.
