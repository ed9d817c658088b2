package javafx.application;

// A stand-in for JavaFX's Application, with its static launch(Class,
// String...): it makes the application and calls its start, as JavaFX does
// (without a stage, which only the real toolkit has).
public abstract class Application {
  public static void launch(Class<? extends Application> appClass, String... args) {
    System.out.println("launch " + appClass.getName() + " args " + String.join(",", args));
    try {
      appClass.getDeclaredConstructor().newInstance().start();
    } catch (ReflectiveOperationException e) {
      throw new RuntimeException(e);
    }
    System.out.flush();
  }

  public abstract void start();
}
