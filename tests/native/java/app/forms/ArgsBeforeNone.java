package app.forms;
class ArgsBeforeNone { static void main() { System.out.println("static main() ran"); } void main(String[] args) { System.out.println("instance main(String[]) ran, args " + args.length); } }
