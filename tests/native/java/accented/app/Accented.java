package app;

// A class whose name is not ASCII; its source is UTF-8. It prints its
// arguments as app.tools.Main does.
class Café {
  public static void main(String[] args) {
    System.out.println("accented main ran");
    app.tools.Main.main(args);
  }
}
