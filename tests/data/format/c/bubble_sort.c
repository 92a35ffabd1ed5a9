/*
 * Sorts six integers in place and prints them.
 */
#include <stdio.h>
void bubble(int a[],int n){
int i,j,t;
/* Each pass fixes one more value at the end. */
for(i=0;i<n-1;i++)
for(j=0;j<n-1-i;j++)
if(a[j]>a[j+1]){t=a[j];a[j]=a[j+1];a[j+1]=t;}
}
int main(){
int a[]={5,3,8,1,9,2},n=sizeof(a)/sizeof(a[0]),i;
bubble(a,n);
for(i=0;i<n;i++)printf("%d ",a[i]);
printf("\n");
return 0;
}
