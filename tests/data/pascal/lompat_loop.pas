program LompatLoop;
var
  i, j, jumlah: integer;
begin
  jumlah := 0;
  for i := 1 to 20 do
  begin
    if i mod 3 = 0 then continue;
    if i > 14 then break;
    jumlah := jumlah + i;
  end;
  writeln('i = ', i, ', jumlah = ', jumlah);
  i := 0;
  while i < 10 do
  begin
    i := i + 1;
    if odd(i) then continue;
    write(i, ' ');
  end;
  writeln;
  i := 0;
  repeat
    i := i + 1;
    if i = 2 then continue;
    write(i, ' ');
  until i >= 5;
  writeln;
  for i := 1 to 3 do
    for j := 1 to 3 do
    begin
      if j > i then break;
      write(i, j, ' ');
    end;
  writeln;
  for i := 1 to 4 do begin end;
  writeln('sesudah for: i = ', i);
  for i := 10 downto 7 do begin end;
  for i := 5 to 3 do writeln('tidak pernah');
  writeln('for yang tidak jalan: i = ', i);
  writeln('sesudah downto: i = ', i);
end.
