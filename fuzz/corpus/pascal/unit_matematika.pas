unit Matematika;

interface

function Kuadrat(x: integer): integer;
function Kubik(x: integer): integer;
function Segitiga(n: integer): integer;

implementation

function Kuadrat(x: integer): integer;
begin
  Kuadrat := x * x;
end;

function Kubik(x: integer): integer;
begin
  Kubik := Kuadrat(x) * x;
end;

function Segitiga(n: integer): integer;
var
  k: integer;
begin
  Segitiga := 0;
  for k := 1 to n do
    Segitiga := Segitiga + k;
end;

end.
