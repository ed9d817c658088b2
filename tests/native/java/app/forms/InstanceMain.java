package app.forms;
class InstanceMain { void main() { System.out.println("instance main() ran"); } }
