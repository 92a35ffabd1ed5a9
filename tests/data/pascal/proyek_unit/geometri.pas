unit Geometri;

interface

uses Matematika;

const
  PI = 3.14159;

function LuasPersegiPanjang(p, l: integer): integer;
function KelilingLingkaran(r: real): real;

implementation

function LuasPersegiPanjang(p, l: integer): integer;
begin
  LuasPersegiPanjang := p * l;
end;

function KelilingLingkaran(r: real): real;
begin
  KelilingLingkaran := 2 * PI * r;
end;

end.
