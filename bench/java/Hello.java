/** The smallest Java program: the native benchmark runs it both ways. */
public final class Hello {
  private Hello() {}

  public static void main(String[] args) {
    System.out.println("Hello, world");
  }
}
