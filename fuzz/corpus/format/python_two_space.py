import math

def luas_lingkaran(r):
  return math.pi*r**2

def keliling(r):
  return 2*math.pi*r

class Lingkaran:
  def __init__(self,r):
    self.r=r
  def info(self):
    return {'luas':round(luas_lingkaran(self.r),2),
      'keliling':round(keliling(self.r),2)}

for r in range(1,4):
  l=Lingkaran(r)
  info=l.info()
  if info['luas']>10:
    print(r,'besar',info)
  else:
    print(r,'kecil',info)
print('selesai')
