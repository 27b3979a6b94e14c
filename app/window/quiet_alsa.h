#pragma once
// libasound prints its own errors on stderr, eight lines of them at every start on a
// machine with no sound card, before SDL gets to report the failure; the sound output's
// one log line that the game runs silent says all a player needs. libasound is looked up
// at run time, so the game still starts where ALSA is not installed.

namespace sw::app {

// While it lives, libasound (where there is one) sends its errors nowhere. Make it before
// SDL opens audio.
class QuietAlsa {
  public:
    QuietAlsa();
    ~QuietAlsa();
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

  private:
    void* library_;  // the dlopen handle, or null
};

}  // namespace sw::app
