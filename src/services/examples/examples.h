#pragma once
// The thirteen built-in teaching charts, one table each (texts in Indonesian
// and English, shapes, colours, offsets from the base point, arrow order).
// insertExample and insertExampleChart of example_utils.h put a chart into a
// document; builtInExamples() lists them in menu order.

#include "services/examples/example_utils.h"

const ExampleChart& helloWorldExample();   // "Hello World"
const ExampleChart& bangunDatarExample();  // "Bangun Datar"
const ExampleChart& ifExample();           // "If (Logika If)"
const ExampleChart& switchExample();       // "Switch / Case"
const ExampleChart& forExample();          // "For Loop"
const ExampleChart& whileExample();        // "While Loop"
const ExampleChart& doWhileExample();      // "Do-While Loop"
const ExampleChart& sumExample();          // "Jumlah 1..n"
const ExampleChart& primeExample();        // "Bilangan Prima"
const ExampleChart& factorialExample();    // "Factorial"
const ExampleChart& fibonacciExample();    // "Fibonacci"
const ExampleChart& starTriangleExample(); // "Star Triangle"
const ExampleChart& starPyramidExample();  // "Star Pyramid"
