#include <iostream>
#include <string>
#include <utility>
class Animal
{
protected:
    std::string name;
public:
    explicit Animal(std::string n) : name(std::move(n)) {}
    virtual ~Animal() {}
    virtual std::string sound() const = 0;
    void speak() const
    {
        std::cout << name << " says " << sound() << std::endl;
    }
};
class Cat : public Animal
{
public:
    using Animal::Animal;
    std::string sound() const override { return "meong"; }
};
class Dog : public Animal
{
public:
    using Animal::Animal;
    std::string sound() const override { return "guk"; }
};
int main()
{
    Cat c("Tom");
    Dog d("Rex");
    const Animal *all[] = {&c, &d};
    for (const Animal *a : all)
        a->speak();
    return 0;
}
