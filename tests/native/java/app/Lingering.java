package app;

// main returns at once; two non-daemon threads run on for two seconds.
public class Lingering {
  public static void main(String[] args) {
    for (int i = 0; i < 2; ++i) {
      new Thread(() -> {
        try {
          Thread.sleep(2000);
        } catch (InterruptedException e) {
          return;
        }
      }).start();
    }
  }
}
