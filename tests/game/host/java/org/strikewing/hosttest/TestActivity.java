package org.strikewing.hosttest;

import java.util.ArrayList;
import java.util.List;

/**
 * An activity with the methods the game calls. Each records its name, so a test reads back
 * which ones ran; the coin offers grant coins from another thread, as an advert's reward
 * arrives. The rest are the ways a call can go wrong.
 */
public class TestActivity {
    private static final List<String> calls = new ArrayList<>();
    private static final int kGrantThreads = 4;
    private final List<Thread> granting = new ArrayList<>();

    private static synchronized void record(String name) {
        calls.add(name);
    }

    /** The names recorded since the last take, comma-separated. */
    public static synchronized String takeCalls() {
        String taken = String.join(",", calls);
        calls.clear();
        return taken;
    }

    public void StartGame() { record("StartGame"); }
    public void YinSi() { record("YinSi"); }
    public void KeFu() { record("KeFu"); }
    public void StartTwo() { record("StartTwo"); }
    public void StartThree() { record("StartThree"); }
    public void OnPauseCha() { record("OnPauseCha"); }
    public void GameOverCha() { record("GameOverCha"); }

    public void AddCoin() {
        record("AddCoin");
        grantOnAnotherThread();
    }

    public void AddCoin2() {
        record("AddCoin2");
        grantOnAnotherThread();
    }

    public void Broken() {
        record("Broken");
        throw new IllegalStateException("no advert to show");
    }

    private void Hidden() { record("Hidden"); }
    public static void Shared() { record("Shared"); }
    public int Answer() {
        record("Answer");
        return 42;
    }
    public void Takes(String text) { record("Takes"); }

    public void SendUnnamed() { TestPlayer.sendMessage(null, "AddCoinMethod"); }
    /** To an object named "钱包😀" (outside the BMP: a surrogate pair in Java). */
    public void SendToChineseName() {
        TestPlayer.sendMessage("\u94b1\u5305\ud83d\ude00", "AddCoinMethod");
    }

    /** Threads that each grant ten thousand times, while the game runs its frames. */
    public void StartGrants() {
        for (int i = 0; i < kGrantThreads; ++i) {
            Thread t = new Thread(() -> {
                for (int k = 0; k < 10000; ++k) TestPlayer.sendMessage("addQian", "AddCoinMethod");
            });
            granting.add(t);
            t.start();
        }
    }

    public void JoinGrants() throws InterruptedException {
        for (Thread t : granting) t.join();
        granting.clear();
    }

    private static void grantOnAnotherThread() {
        Thread t = new Thread(() -> TestPlayer.sendMessage("addQian", "AddCoinMethod"));
        t.start();
        try {
            t.join();
        } catch (InterruptedException e) {
            throw new IllegalStateException(e);
        }
    }
}
