package app;

// Another thread ends the program while main still sleeps.
public class ExitFromThread {
  public static void main(String[] args) throws InterruptedException {
    new Thread(() -> {
      try {
        Thread.sleep(300);
      } catch (InterruptedException e) {
        return;
      }
      System.exit(3);
    }).start();
    Thread.sleep(20000);
  }
}
