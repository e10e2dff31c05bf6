// Stand-in for the Android class of this name, for running the JNI bridge in a desktop JVM.
package android.net;

import android.os.Parcelable;

public final class Uri implements Parcelable {
  private final String text;

  public Uri(String text) { this.text = text; }

  @Override
  public String toString() { return text; }
}
