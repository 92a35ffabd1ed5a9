/*
 * Evaluates four postfix expressions on a fixed-size stack: numbers are pushed, an operator pops
 * two values and pushes the result, and the last pop is the answer.
 */
#include <stdio.h>
#include <ctype.h>
#include <stdlib.h>

#define MAX 64

typedef struct { double items[MAX]; int top; } Stack;

/* A full stack drops the value. */
static void push(Stack *s, double v) { if (s->top < MAX) s->items[s->top++] = v; }
/* An empty stack yields 0. */
static double pop(Stack *s) { return s->top > 0 ? s->items[--s->top] : 0.0; }

/* Evaluates a postfix expression such as "3 4 + 2 *". */
static double eval_postfix(const char *expr)
{
    Stack s = { .top = 0 };
    const char *p = expr;
    while (*p)
    {
        if (isspace((unsigned char)*p)) { p++; continue; }
        if (isdigit((unsigned char)*p))
        {
            char *end;
            double v = strtod(p, &end);
            push(&s, v);
            /* strtod set end just past the number. */
            p = end;
            continue;
        }
        /* The right operand is on top, so b is popped first: "10 2 /" gives 5. */
        double b = pop(&s), a = pop(&s);
        switch (*p)
        {
            case '+': push(&s, a + b); break;
            case '-': push(&s, a - b); break;
            case '*': push(&s, a * b); break;
            case '/': push(&s, b != 0 ? a / b : 0); break;
            default: fprintf(stderr, "operator '%c'?\n", *p);
        }
        p++;
    }
    return pop(&s);
}

int main(void)
{
    const char *cases[] = { "3 4 +", "5 1 2 + 4 * + 3 -", "2 3 4 * +", "10 2 /" };
    for (int i = 0; i < 4; i++)
        printf("%-22s = %g\n", cases[i], eval_postfix(cases[i]));
    return 0;
}
