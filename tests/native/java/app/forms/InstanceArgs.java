package app.forms;
public class InstanceArgs { public void main(String[] args) { System.out.println("instance main(String[]) ran, args " + args.length); } }
