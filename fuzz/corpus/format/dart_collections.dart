void main() {
var nums = [5, 3, 8, 1];
var sorted = [...nums]..sort();
var evens = [for (var n in nums) if (n.isEven) n];
var squares = {for (var n in nums) n: n * n};
var unique = <int>{...nums, ...sorted};
var total = nums.fold<int>(0, (sum, n) => sum + n);
var maybe = <int>[];
var spread = [0, ...?null, ...maybe];
var names = ['ani', 'budi'].map((n) => n[0].toUpperCase() + n.substring(1)).join(', ');
print('$sorted $evens $squares $unique $total $spread $names');
}
