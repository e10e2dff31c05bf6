// Stand-in for the Android class of this name, for running the JNI bridge in a desktop JVM:
// the constants and methods a share uses, and a description of what was set.
package android.content;

import android.os.Parcelable;
import java.util.LinkedHashMap;
import java.util.Map;

public class Intent implements Parcelable {
  public static final String ACTION_SEND = "android.intent.action.SEND";
  public static final String ACTION_CHOOSER = "android.intent.action.CHOOSER";
  public static final String EXTRA_STREAM = "android.intent.extra.STREAM";
  public static final String EXTRA_TEXT = "android.intent.extra.TEXT";
  public static final String EXTRA_INTENT = "android.intent.extra.INTENT";
  public static final String EXTRA_TITLE = "android.intent.extra.TITLE";
  public static final int FLAG_GRANT_READ_URI_PERMISSION = 1;

  private String action;
  private String type;
  private int flags;
  private final Map<String, Object> extras = new LinkedHashMap<>();

  public Intent() {}

  public Intent setAction(String action) {
    this.action = action;
    return this;
  }

  public Intent putExtra(String name, Parcelable value) {
    extras.put(name, value);
    return this;
  }

  public Intent putExtra(String name, String value) {
    extras.put(name, value);
    return this;
  }

  public Intent putExtra(String name, CharSequence value) {
    extras.put(name, value);
    return this;
  }

  public Intent addFlags(int flags) {
    this.flags |= flags;
    return this;
  }

  public Intent setType(String type) {
    this.type = type;
    return this;
  }

  public static Intent createChooser(Intent target, CharSequence title) {
    Intent chooser = new Intent();
    chooser.action = ACTION_CHOOSER;
    chooser.extras.put(EXTRA_INTENT, target);
    chooser.extras.put(EXTRA_TITLE, title);
    return chooser;
  }

  @Override
  public String toString() {
    return "Intent{action=" + action + " type=" + type + " flags=" + flags + " extras=" + extras + "}";
  }
}
