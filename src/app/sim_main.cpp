// vellmora-sim: headless runs of the game.
#include <cstdio>

int main(int, char**) {
  std::puts("vellmora-sim");
  return 0;
}
