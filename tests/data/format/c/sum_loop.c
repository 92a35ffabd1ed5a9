/*
 * Sums 1 to n by loop; n below 1 gives 0.
 */
#include <stdio.h>
int main(){
int n,i;long sum=0;
printf("Masukkan n: ");
if(scanf("%d",&n)!=1){printf("input salah\n");return 1;}
for(i=1;i<=n;i++){sum+=i;}
printf("Jumlah 1..%d = %ld\n",n,sum);
return 0;
}
