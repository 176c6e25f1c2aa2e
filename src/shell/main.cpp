#include <cstdio>

int main() {
  std::fputs("tervala-server: the program entry is not assembled yet\n", stderr);
  return 1;
}
