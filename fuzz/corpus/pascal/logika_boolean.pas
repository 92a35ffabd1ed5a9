program LogikaBoolean;
var
  p, q: boolean;
  x: integer;
begin
  writeln('     p     q    and     or  not p');
  for x := 0 to 3 do
  begin
    p := x >= 2;
    q := odd(x);
    writeln(p:6, q:6, (p and q):7, (p or q):7, (not p):7);
  end;
  x := 0;
  if (x <> 0) and (10 div x > 1) then writeln('tidak terjadi')
  else writeln('aman: and berhenti di syarat pertama');
  if (x = 0) or (10 div x > 1) then writeln('aman: or berhenti di syarat pertama');
  p := not (3 > 4);
  writeln('not (3 > 4) = ', p);
  writeln('5 = 5.0 ? ', 5 = 5.0);
end.
