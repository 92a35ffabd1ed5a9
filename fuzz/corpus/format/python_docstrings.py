"""Module docstring with { braces } and 'quotes'.

    Indented line inside the docstring.
"""


class Siswa:
    """A student.

    Attributes:
        nama: the name
    """

    def __init__(self, nama, nilai=None):
        '''Single-quoted docstring.'''
        self.nama = nama
        self.nilai = nilai or []

    def rata(self):
        """Average of the scores."""
        return sum(self.nilai) / len(self.nilai) if self.nilai else 0.0


TEMPLATE = """
Nama   : {nama}
   Rata : {rata:.2f}
"""

s = Siswa("Ani", [90, 80])
print(TEMPLATE.format(nama=s.nama, rata=s.rata()))
print(Siswa.__doc__.strip().splitlines()[0])
