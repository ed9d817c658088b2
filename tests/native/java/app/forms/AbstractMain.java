package app.forms;
abstract class AbstractMain { void main() { System.out.println("ran"); } }
