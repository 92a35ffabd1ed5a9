/*
 * Builds a list of squares, prints it, reverses it in place, prints it again and frees it.
 */
#include <stdio.h>
#include <stdlib.h>

typedef struct Node {
	int value;
	struct Node *next;
} Node;

Node *push(Node *head, int value) {
	Node *n = malloc(sizeof *n);
	if (n == NULL) {
		/* When allocation fails, the existing list is returned unchanged. */
		return head;
	}
	n->value = value;
	n->next = head;
	return n;
}

Node *reverse(Node *head) {
	Node *prev = NULL;
	while (head) {
		/* Saved first, because the next line overwrites the link. */
		Node *next = head->next;
		head->next = prev;
		prev = head;
		head = next;
	}
	return prev;
}

void print_list(const Node *head) {
	for (const Node *p = head; p != NULL; p = p->next) {
		printf("%d%s", p->value, p->next ? " -> " : "\n");
	}
}

void free_list(Node *head) {
	/* next must be read before its node is freed. */
	while (head) { Node *next = head->next; free(head); head = next; }
}

int main(void) {
	Node *list = NULL;
	for (int i = 1; i <= 5; i++) list = push(list, i * i);
	print_list(list);
	list = reverse(list);
	print_list(list);
	free_list(list);
	return 0;
}
