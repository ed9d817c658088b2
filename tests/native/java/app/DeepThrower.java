package app;

// An exception from deep down, wrapped: a description longer than a box.
public class DeepThrower {
  static void descend(int depth) {
    if (depth == 0)
      throw new IllegalArgumentException("no such file: \u00e9t\u00e9.txt");
    descend(depth - 1);
  }

  public static void main(String[] args) {
    try {
      descend(40);
    } catch (IllegalArgumentException e) {
      throw new IllegalStateException("could not start", e);
    }
  }
}
