class A {
  A(this.x) : super();
  int operator [](int i) => i;
