// Stand-in for the Android class of this name, for running the JNI bridge in a desktop JVM.
// The folder its file provider serves is given when it is made.
package android.content;

public class Context {
  private final String providedFolder;

  public Context(String providedFolder) { this.providedFolder = providedFolder; }

  public String providedFolder() { return providedFolder; }
}
