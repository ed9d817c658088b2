package app.deep.nested.pkg;

public class Deep {
  public static void main(String[] args) {}
}
