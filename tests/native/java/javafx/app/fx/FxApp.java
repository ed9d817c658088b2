package app.fx;

import javafx.application.Application;

// A JavaFX application as they are written today: no main.
public class FxApp extends Application {
  @Override
  public void start() {
    System.out.println("fx start");
  }
}
