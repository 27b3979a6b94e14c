package org.strikewing.hosttest;

/** The engine's player class as the app has it: the activity in front, and the way back. */
public final class TestPlayer {
    public static TestActivity currentActivity = new TestActivity();

    public static native void sendMessage(String object, String message);

    private TestPlayer() {}
}
