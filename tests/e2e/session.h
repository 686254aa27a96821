#pragma once
// The real program on a private X display: an Xvfb server, build/dashwell started on it with
// the SDL disk driver capturing what the operator hears, and real key and mouse events sent
// with xdotool. Everything a test needs to run the trainer as its user would.

#include <chrono>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

// Runs a tool to its end with DISPLAY set; returns its standard output. status gets the exit
// status (-1 when it could not be started).
std::string runTool(const std::vector<std::string>& argv, const std::string& display, int* status = nullptr);

// A file's whole content ("" when it cannot be read), and waiting for a file the program writes:
// true once it exists, false after timeout.
std::string readFile(const std::string& path);
bool waitForFile(const std::string& path, std::chrono::seconds timeout);

// The top of the repository (the working directory ctest gives) and the binary under test.
std::string repoTop();
std::string programPath();

// A private X server for one test, on a free display number, at 120 dpi so that one layout
// unit of the window is one pixel.
class Xvfb {
  public:
    Xvfb();
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

struct ProgramOptions {
    std::string workDir; // empty: the top of the repository
    std::map<std::string, std::string>
        env;                            // added to (or, with an empty value, removed from) the environment
    bool captureAudio = true;           // SDL_AUDIODRIVER=disk into capturePath
    std::vector<std::string> args = {}; // the command line after the program's name ("--lang", "en")
};

// One run of build/dashwell (or of the binary named) on the given display.
class Program {
  public:
    Program(const Xvfb& x, ProgramOptions options = {}, const std::string& binary = {});
    ~Program(); // kills the program if it still runs
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Waits until the main window is mapped; returns false after timeoutMs. Focuses it.
    bool waitForWindow(int timeoutMs = 20000);
    // Waits until any window of the program is shown (the message box when the start-up fails);
    // focuses it and returns its name, or "" after timeoutMs.
    std::string waitForAnyWindow(int timeoutMs = 20000);
    const std::string& window() const { return window_; }

    void key(const std::string& keys);  // xdotool key syntax: "F1", "Return", "alt+Right"
    void type(const std::string& text); // typed character by character
    void click(int x, int y);           // left click at window coordinates
    // Left click at a point given in the window's layout units (1133 x 691 in all), scaled to
    // the size the window has on this display.
    void clickUnits(int x, int y);
    void closeWindow(); // what the title bar's close button sends (WM_DELETE_WINDOW)

    // Waits for the program to end: true with its exit status, false after timeoutMs.
    bool waitExit(int timeoutMs, int* status);
    bool running();

    std::string stderrText() const;
    const std::string& capturePath() const { return capture_; }
    const std::string& display() const { return display_; }
    pid_t pid() const { return pid_; }

  private:
    std::string display_;
    std::string dir_; // private temporary folder: capture and stderr
    std::string capture_;
    std::string stderrPath_;
    std::string window_;
    pid_t pid_ = -1;
    bool reaped_ = false;
    int status_ = 0;
};

// Whether a window with a title holding `name` is shown on the program's display, asked every
// 40 ms until `tries` have gone.
bool waitForWindowNamed(const Program& p, const std::string& name, int tries = 250);

// A private temporary folder, removed with everything in it.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

} // namespace e2e
