package app;

// Declares no main of its own: the static main of Base is found through it.
public class Child extends Base {}
