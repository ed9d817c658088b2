package app.forms;
interface MainDefault { default void main() { System.out.println("default main() ran"); } }
class InterfaceMain implements MainDefault { }
