// Stand-in for the Android class of this name, for running the JNI bridge in a desktop JVM.
package android.os;

public interface Parcelable {}
