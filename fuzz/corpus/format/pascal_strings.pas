program Teks;
var
  s: string;
  i: integer;
begin
  s := 'It''s a { not a comment } string';
  writeln(s);
  writeln(Length(s));
  for i := Length(s) downto 1 do
    write(s[i]);
  writeln;
  // a line comment
  writeln(UpCase('a'), Pos('comment', s));
end.
