/*
 * Runs the program under test, its X server and the helper tools as child processes, each started
 * with fork and exec and collected with waitpid. A test builds an Xvfb first, then a Program on
 * its display; the Program gets its own folder and environment, and its audio and stderr go to
 * files there. Input goes through xdotool, run by runTool, except for the close request, which is
 * sent over Xlib. waitForWindow or waitForAnyWindow must succeed before click, clickUnits or
 * closeWindow, because they store the window id these use. The exit status is collected once and
 * then kept, so running, waitExit and the destructor can follow each other in any order.
 */
#include "session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

// The pointers borrow the strings of argv, so argv must outlive the result and stay unchanged
// until exec. The null pointer at the end is how exec finds the end of the list.
std::vector<char*> cArgs(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    for (const std::string& a : argv)
        out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

// The current environment with changes applied (an empty value removes the variable).
std::vector<std::string> environment(const std::map<std::string, std::string>& changes) {
    // Keyed by name, so that a change replaces the inherited entry instead of adding a second one
    // with the same name.
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        const auto eq = kv.find('=');
        // Split at the first '=' only: "A=b=c" gives the name "A" and the value "b=c". An entry
        // without '=' is dropped.
        if (eq != std::string::npos) env[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    for (const auto& [k, v] : changes) {
        if (v.empty())
            env.erase(k);
        else
            env[k] = v;
    }
    std::vector<std::string> out;
    for (const auto& [k, v] : env)
        out.push_back(k + "=" + v);
    return out;
}

// Polls without blocking, since waitpid itself takes no timeout. False means that the time ran out
// or that waitpid failed, and *status is then left untouched.
bool reap(pid_t pid, int timeoutMs, int* status) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int st = 0;
        const pid_t r = waitpid(pid, &st, WNOHANG);
        if (r == pid) {
            *status = st;
            return true;
        }
        if (r < 0 && errno != EINTR) return false;
        // Checked after waitpid, so a timeout of 0 still asks once; running() relies on that.
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// True means that the file can be opened, not that its writer has finished, so a caller that reads
// it next has to allow for that.
bool waitForFile(const std::string& path, std::chrono::seconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (std::ifstream(path).good()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// Only standard output is captured; the tool's stderr stays the test's own. *status is the exit
// code, 127 when exec fails in the child, and -1 when a signal ended the tool.
std::string runTool(const std::vector<std::string>& argv, const std::string& display, int* status) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        setenv("DISPLAY", display.c_str(), 1);
        std::vector<char*> args = cArgs(argv);
        execvp(args[0], args.data());
        // _exit rather than exit: the child is a copy of the test process and must not run its
        // exit handlers or flush its buffered output a second time.
        _exit(127);
    }
    // The parent's copy of the write end has to go, or the read below would never see the end of
    // the file.
    close(out[1]);
    std::string text;
    char buf[4096];
    // The pipe is emptied before waitpid: a tool that writes more than the pipe holds would
    // otherwise block and never end. A read interrupted by a signal is tried again.
    for (;;) {
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n > 0)
            text.append(buf, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(out[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    if (status) *status = pid < 0 ? -1 : (WIFEXITED(st) ? WEXITSTATUS(st) : -1);
    return text;
}

std::string repoTop() {
    return DASHWELL_REPO_TOP_PATH;
}

std::string programPath() {
    return DASHWELL_BINARY_PATH;
}

TempDir::TempDir() {
    std::string tmpl = std::filesystem::temp_directory_path().string() + "/dashwell-e2e-XXXXXX";
    // mkdtemp writes the chosen name over the X's in tmpl itself, so tmpl holds the real path
    // afterwards.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp");
    path_ = tmpl;
}

TempDir::~TempDir() {
    // The error_code overloads keep file system errors from being thrown out of the destructor. A
    // folder gets its permissions back before increment tries to enter it.
    std::error_code ec;
    // Restore permissions a test may have taken away, so that everything can be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

Xvfb::Xvfb() {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        const int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 1);
        dup2(devnull, 2);
        // The write end stays open across exec, since pipe sets no close-on-exec flag, and Xvfb is
        // told its number as text.
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> argv = {"Xvfb", "-displayfd", fd,    "-screen", "0", "1280x1024x24", "-dpi",
                                         "120",  "-nolisten",  "tcp", "-noreset"};
        std::vector<char*> args = cArgs(argv);
        execvp(args[0], args.data());
        _exit(127);
    }
    // With the parent's copy closed, a server that dies before writing ends the read below instead
    // of leaving it waiting for good.
    close(fds[1]);
    // Xvfb writes its display number once it accepts clients.
    std::string number;
    char c;
    // Blocks until the server is ready. "99" and a newline become the display ":99"; an end of
    // file before any digit leaves number empty.
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty())
        throw std::runtime_error("Xvfb did not start (is it installed? scripts/install-deps)");
    display_ = ":" + number;
}

Xvfb::~Xvfb() {
    if (pid_ > 0) {
        // SIGTERM lets the server remove its lock file and socket; SIGKILL follows only if it is
        // still there after five seconds.
        kill(pid_, SIGTERM);
        int st;
        if (!reap(pid_, 5000, &st)) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &st, 0);
        }
    }
}

Program::Program(const Xvfb& x, ProgramOptions options, const std::string& binary) : display_(x.display()) {
    std::string tmpl = std::filesystem::temp_directory_path().string() + "/dashwell-run-XXXXXX";
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp");
    dir_ = tmpl;
    capture_ = dir_ + "/capture.raw";
    stderrPath_ = dir_ + "/stderr.txt";
    // A runtime folder of its own, as a desktop session gives (Qt warns on stderr without one).
    const std::string runtime = dir_ + "/runtime";
    std::filesystem::create_directory(runtime);
    // Replaces whatever mode the umask gave with 0700, as Qt expects of a runtime folder.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    // A data folder of its own too: the program never sees the user's training history.
    std::map<std::string, std::string> env = {
        {"DISPLAY", display_},
        {"QT_QPA_PLATFORM", "xcb"},
        {"XDG_RUNTIME_DIR", runtime},
        {"XDG_DATA_HOME", dir_ + "/data"},
        // A session bus address of its own, where no bus
        // listens: the program is measured alone. Without
        // one, libdbus on a machine with dbus-x11 launches
        // a bus itself and leaves ~/.dbus behind, and on a
        // desktop it would talk to the tester's own bus.
        {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dir_ + "/no-session-bus"}};
    if (options.captureAudio) {
        env["SDL_AUDIODRIVER"] = "disk";
        env["SDL_DISKAUDIOFILE"] = capture_;
    }
    // Applied last, so a test can override any default above. An empty value is kept here and
    // makes environment() remove the variable, even one inherited from the test process.
    for (const auto& [k, v] : options.env)
        env[k] = v;
    const std::vector<std::string> envStrings = environment(env);
    const std::string workDir = options.workDir.empty() ? repoTop() : options.workDir;
    const std::string bin = binary.empty() ? programPath() : binary;

    pid_ = fork();
    if (pid_ == 0) {
        // Failures in the child show up only as exit codes, 126 for the working folder and 127 for
        // exec. The constructor still succeeds then, and the wait for a window returns false as
        // soon as the child has ended.
        if (chdir(workDir.c_str()) != 0) _exit(126);
        const int err = open(stderrPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 2);
        const int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(devnull, 1);
        std::vector<std::string> line{bin};
        line.insert(line.end(), options.args.begin(), options.args.end());
        std::vector<char*> args = cArgs(line);
        std::vector<char*> envp = cArgs(envStrings);
        // execve does not search PATH, and the folder has already been changed, so a relative
        // binary path is taken from workDir.
        execve(bin.c_str(), args.data(), envp.data());
        _exit(127);
    }
    if (pid_ < 0) throw std::runtime_error("fork");
}

// name may be any part of the title. The default of 250 tries sleeps 10 seconds in all, and the
// xdotool calls add to that.
bool waitForWindowNamed(const Program& p, const std::string& name, int tries) {
    // Each title read whole (its _NET_WM_NAME, in UTF-8): a search by name matches the older
    // WM_NAME, which a program in a locale the system lacks writes otherwise.
    for (; tries > 0; --tries) {
        std::istringstream windows(
            runTool({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(p.pid())}, p.display()));
        for (std::string w; std::getline(windows, w);)
            if (!w.empty() &&
                runTool({"xdotool", "getwindowname", w}, p.display()).find(name) != std::string::npos)
                return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    return false;
}

Program::~Program() {
    // Once reaped, the pid may belong to another process and must not be signalled. SIGKILL cannot
    // be ignored, so the wait needs no timeout. The folder goes last, and the capture and stderr
    // files with it, so they have to be read while the Program exists.
    if (!reaped_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        int st;
        waitpid(pid_, &st, 0);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

// Gives up early when the program ends, so a failed start does not cost the whole timeout.
bool Program::waitForWindow(int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < end && running()) {
        int st = 0;
        const std::string out =
            runTool({"xdotool", "search", "--onlyvisible", "--name", "Dashwell"}, display_, &st);
        std::istringstream ids(out);
        std::string id;
        // xdotool search exits with an error when nothing matches. With several matches the first
        // id is taken.
        if (st == 0 && (ids >> id)) {
            window_ = id;
            // No window manager hands out the focus here, and keys go to the focused window;
            // --sync waits until the focus has really moved.
            runTool({"xdotool", "windowfocus", "--sync", window_}, display_);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Searches by process instead of title, so it also finds dialogs. It replaces window_, and later
// clicks and closeWindow then act on the window found here.
std::string Program::waitForAnyWindow(int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < end && running()) {
        int st = 0;
        const std::string out =
            runTool({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid_)}, display_, &st);
        std::istringstream ids(out);
        std::string id;
        if (st == 0 && (ids >> id)) {
            window_ = id;
            runTool({"xdotool", "windowfocus", "--sync", window_}, display_);
            std::string name = runTool({"xdotool", "getwindowname", window_}, display_);
            while (!name.empty() && name.back() == '\n')
                name.pop_back();
            return name;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

// Splits at white space, so "Home Return" is two keys pressed one after the other, while
// "alt+Right" stays one combination.
void Program::key(const std::string& keys) {
    std::vector<std::string> argv = {"xdotool", "key", "--delay", "30"};
    std::istringstream in(keys);
    for (std::string k; in >> k;)
        argv.push_back(k);
    runTool(argv, display_);
}

// The text is a single argument and no shell is involved, so spaces and quotes arrive as they are.
void Program::type(const std::string& text) {
    runTool({"xdotool", "type", "--delay", "40", text}, display_);
}

void Program::click(int x, int y) {
    runTool({"xdotool", "mousemove", "--window", window_, std::to_string(x), std::to_string(y), "click", "1"},
            display_);
}

void Program::clickUnits(int x, int y) {
    const std::string geometry = runTool({"xdotool", "getwindowgeometry", window_}, display_);
    const auto at = geometry.find("Geometry: ");
    // Skips the ten characters of "Geometry: "; stod then stops at the 'x' of "1133x691". Without
    // that text the scale is 1.
    const double width = at == std::string::npos ? 1133 : std::stod(geometry.substr(at + 10));
    const double scale = width / 1133.0;
    // One factor, taken from the width, serves both directions. At a width of 2266 it is 2, and
    // (131, 304) becomes (262, 608); adding 0.5 rounds to the nearest pixel.
    click(static_cast<int>(x * scale + 0.5), static_cast<int>(y * scale + 0.5));
}

void Program::closeWindow() {
    // No window manager runs on the test display, so send its close request ourselves.
    Display* d = XOpenDisplay(display_.c_str());
    if (!d) return;
    // Throws when window_ is still empty, so a wait for a window must have succeeded before.
    const Window w = std::stoul(window_);
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the X server delivers the event to the client that created the
    // window. The program may still be running on return; waitExit tells when it has ended.
    XSendEvent(d, w, False, NoEventMask, &ev);
    XFlush(d);
    XCloseDisplay(d);
}

bool Program::waitExit(int timeoutMs, int* status) {
    // A process can be collected only once, so the first success is remembered and later calls
    // answer from status_.
    if (!reaped_) {
        int st = 0;
        if (!reap(pid_, timeoutMs, &st)) return false;
        reaped_ = true;
        // Death by a signal is reported as a shell does it: signal 11 gives 139.
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    }
    *status = status_;
    return true;
}

// Not const, because asking may collect the ended process and store its status.
bool Program::running() {
    int st;
    return !waitExit(0, &st);
}

std::string Program::stderrText() const {
    std::ifstream in(stderrPath_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace e2e
