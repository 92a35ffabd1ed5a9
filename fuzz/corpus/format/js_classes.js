class Shape {
  #id;
  static count = 0;
  constructor(name) {
    this.name = name;
    this.#id = ++Shape.count;
  }
  get id() { return this.#id; }
  area() { return 0; }
  toString() { return `${this.name}#${this.#id}: ${this.area().toFixed(2)}`; }
}

class Circle extends Shape {
  constructor(r) { super("lingkaran"); this.r = r; }
  area() { return Math.PI * this.r ** 2; }
}

class Rect extends Shape {
  constructor(w, h) {
    super("persegi panjang");
    Object.assign(this, { w, h });
  }
  area() { return this.w * this.h; }
}

const shapes = [new Circle(1), new Rect(2, 3)];
for (const s of shapes) console.log(String(s));
console.log(shapes.reduce((sum, s) => sum + s.area(), 0), Shape.count);
