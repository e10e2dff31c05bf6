// Stand-in for the Android class of this name, for running the JNI bridge in a desktop JVM.
// It keeps the intent it was asked to start.
package android.app;

import android.content.Context;
import android.content.Intent;

public class Activity extends Context {
  public static Intent started;

  public Activity(String providedFolder) { super(providedFolder); }

  public void startActivity(Intent intent) { started = intent; }
}
