var Person = function (name, age) {
  this.name = name;
  this.age = age;
};
Person.prototype.greet = function () {
  return "Halo, saya " + this.name + " (" + this.age + ")";
};
Person.prototype.birthday = function () { this.age += 1; return this; };
var people = [new Person("Ani", 12), new Person("Budi", 13)];
for (var i = 0; i < people.length; i++) {
  console.log(people[i].birthday().greet());
}
var names = people.map(function (p) { return p.name; }).filter(function (n) { return n.length > 2; });
console.log(names.join(", "));
