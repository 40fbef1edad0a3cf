// vellmora: the game in a window.
#include <cstdio>

int main(int, char**) {
  std::puts("vellmora: the window arrives with the engine services");
  return 0;
}
