// Stand-in for the Android class of this name, for running the JNI bridge in a desktop JVM:
// content:// addresses for files in the context's provided folder, and the refusal of others.
package androidx.core.content;

import android.content.Context;
import android.net.Uri;
import java.io.File;

public class FileProvider {
  public static Uri getUriForFile(Context context, String authority, File file) {
    String folder = context.providedFolder();
    String path = file.getPath();
    if (!path.startsWith(folder + "/"))
      throw new IllegalArgumentException("Failed to find configured root that contains " + path);
    return new Uri("content://" + authority + "/files/" + path.substring(folder.length() + 1));
  }
}
