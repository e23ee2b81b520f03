// The program that a game folder's library is linked into whole, with only the
// libraries it declares (game/CMakeLists.txt): it is built, never run.
int main() {
  return 0;
}
