#include <stdio.h>
int main(void)
{
	int total = 0;	/* tabs inside */
	for (int i = 0;	i < 10;	i++)
	{
		if (i % 3 == 0)	continue;
		total += i;
	}
	printf("total=%d\n",	total);
	return 0;   
}
