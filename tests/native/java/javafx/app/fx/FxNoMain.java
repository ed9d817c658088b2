package app.fx;

// No main, and no Application either.
public class FxNoMain {
}
