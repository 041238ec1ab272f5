// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up benchmark: interleaved runs of Glyphet and its peers on the current X display, timed
// from exec to their first mapped window, and for programs that report frames, to those frames.
//
// usage: startup_bench [--runs N] [--warmup N] [--settle MS] [--think MS] [--timeout MS]
//                      --glyphet PATH [--glyphet-build NAME=PATH]... [--probed NAME=COMMAND]...
//                      [--peer NAME=COMMAND]...
// Glyphet's start-up dialog is answered with Return a human's pause (--think) after its first
// frame; the keyboard window is timed from that key. --glyphet-build runs another build of
// Glyphet in the same rounds, to compare a change with what it changes.
// Prints "ROW<TAB>measure<TAB>figure<TAB>goal<TAB>verdict" lines on stdout, progress on stderr.
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

using Ns = long long;

// The monotonic clock does not jump when the wall clock is set. Frame times that a probed program
// sends are subtracted from times taken here, so they have to be nanoseconds of the same clock.
Ns now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return Ns(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

double ms(Ns ns)
{
    return double(ns) / 1e6;
}

// One program under test. Each counted run appends one value to the list of each measure it
// yields, so the lists may differ in length, while failures also counts runs of the warm-up
// rounds.
struct Subject {
    std::string name;
    std::vector<std::string> argv;
    bool probed = false;  // writes "<window> <ns>" lines to GLYPHET_FRAME_FD
    bool glyphet = false; // accepts its start-up dialog and shows a second window
    std::map<std::string, std::vector<double>> figures;
    int failures = 0;
};

struct Stats {
    double median = 0, min = 0, max = 0;
    size_t count = 0;
};

// Takes the list by value because it sorts it. An even count averages the two middle values: 4, 1,
// 3, 2 has the median 2.5. An empty list gives zeros and a count of 0.
Stats stats(std::vector<double> v)
{
    Stats s;
    s.count = v.size();
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    s.median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    s.min = v.front();
    s.max = v.back();
    return s;
}

// Splits at white space only. Quotes have no meaning here, so an argument in a command cannot
// contain a space.
std::vector<std::string> splitWords(const std::string &command)
{
    std::istringstream in(command);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// VmHWM is the kernel's high-water mark of resident memory, in kB. It has to be read while the
// process still runs, since an ended one no longer has the line; the result is then -1.
long peakRssKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        // The prefix is six characters long, and strtol skips the blanks between it and the
        // number.
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// The connection to the X server that all runs share. The other methods need an open() that
// succeeded, because it finds the root window, the atom and the keycode they use. The destructor
// also frees a connection that failed, as xcb_connect returns an object even then.
class Display
{
public:
    bool open()
    {
        m_conn = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_conn))
            return false;
        const xcb_setup_t *setup = xcb_get_setup(m_conn);
        m_root = xcb_setup_roots_iterator(setup).data->root;
        // Every top-level window mapped on the display is reported to us as it happens.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_conn, m_root, XCB_CW_EVENT_MASK, &mask);
        m_pidAtom = atom("_NET_WM_PID");
        // The keycode of Return depends on the keyboard mapping, so it is looked up. Real keycodes
        // start at 8, which leaves 0 free to mean that there is none, and open() then fails.
        m_returnKey = keycodeOf(0xff0d); // XK_Return
        xcb_flush(m_conn);
        return m_returnKey != 0;
    }
    ~Display()
    {
        if (m_conn)
            xcb_disconnect(m_conn);
    }

    int fd() const { return xcb_get_file_descriptor(m_conn); }

    // Top-level windows mapped since the last call, with the owner's process id when it says.
    std::vector<std::pair<xcb_window_t, long>> mappedWindows()
    {
        std::vector<std::pair<xcb_window_t, long>> mapped;
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_conn)) {
            // The top bit of the type only marks events sent by another client, so it is masked
            // off before comparing.
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                // Menus, tooltips and the like set override_redirect to bypass the window manager;
                // they do not count as a program's window.
                if (map->event == m_root && !map->override_redirect)
                    mapped.emplace_back(map->window, -1);
            }
            std::free(event);
        }
        // Each process id costs a round trip to the server, so they are asked for after the queue
        // is drained. Events that arrive meanwhile stay queued for the next call.
        for (auto &[window, pid] : mapped)
            pid = windowPid(window);
        return mapped;
    }

    // A synthetic press and release of Return, addressed to the window.
    void pressReturn(xcb_window_t window)
    {
        // The release follows the press so that the key does not appear held down to the program.
        for (uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
            xcb_key_press_event_t key{};
            key.response_type = type;
            key.detail = m_returnKey;
            key.time = XCB_CURRENT_TIME;
            key.root = m_root;
            key.event = window;
            key.child = XCB_NONE;
            key.same_screen = 1;
            xcb_send_event(m_conn, 0, window,
                           type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                           reinterpret_cast<const char *>(&key));
        }
        // Requests wait in xcb's buffer until it is flushed. Without this the key could stay there
        // while the caller's clock is already running.
        xcb_flush(m_conn);
    }

private:
    // The atom is created if no client has used the name yet, so the lookup does not depend on
    // what ran on the display before. A failed request gives XCB_NONE.
    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(m_conn, xcb_intern_atom(m_conn, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return a;
    }

    xcb_keycode_t keycodeOf(uint32_t keysym)
    {
        const xcb_setup_t *setup = xcb_get_setup(m_conn);
        // Both ends of the range are included: keycodes 8 to 255 make 248, which still fits the
        // request's 8-bit count.
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t *reply = xcb_get_keyboard_mapping_reply(
            m_conn, xcb_get_keyboard_mapping(m_conn, setup->min_keycode, uint8_t(count)), nullptr);
        if (!reply)
            return 0;
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(reply);
        xcb_keycode_t found = 0;
        // The reply is one flat table with a fixed number of keysyms for each keycode, so dividing
        // the index by that number gives the key. With 7 per keycode and a lowest keycode of 8,
        // index 196 belongs to keycode 8 + 28 = 36. The first match ends the search.
        for (int i = 0; i < count * reply->keysyms_per_keycode && !found; ++i) {
            if (syms[i] == keysym)
                found = xcb_keycode_t(setup->min_keycode + i / reply->keysyms_per_keycode);
        }
        std::free(reply);
        return found;
    }

    long windowPid(xcb_window_t window)
    {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_conn, xcb_get_property(m_conn, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        long pid = -1;
        // The property is a single 32-bit number. A window without it yields a length of 0, and
        // the result stays -1, which runOnce() takes as an unknown owner.
        if (reply && xcb_get_property_value_length(reply) == 4)
            pid = long(*static_cast<uint32_t *>(xcb_get_property_value(reply)));
        std::free(reply);
        return pid;
    }

    xcb_connection_t *m_conn = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = 0;
    xcb_keycode_t m_returnKey = 0;
};

// Times are in milliseconds. Warm-up rounds are run in full before the counted ones, but their
// figures are dropped.
struct Options {
    int runs = 10;
    int warmup = 1;
    int settleMs = 100;
    int thinkMs = 300;
    int timeoutMs = 15000;
};

// Ends a child process and reaps it. It gets 200 checks of 10 ms, about two seconds, to act on
// SIGTERM; after that SIGKILL cannot be ignored, so the last wait may block.
void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// One start of one program; its figures in milliseconds (and peak RSS in MB), or nothing.
std::optional<std::map<std::string, double>> runOnce(Subject &subject, Display &display, const Options &options,
                                                     const std::filesystem::path &scratch)
{
    // An empty configuration directory for each run makes every start a first start, with no
    // settings carried over from the run before.
    const std::filesystem::path config = scratch / ("config-" + subject.name);
    std::filesystem::remove_all(config);
    std::filesystem::create_directories(config);

    // Both ends of the pipe are created close-on-exec; the child lifts that for the write end
    // alone, so the program does not inherit the read end.
    int frames[2] = {-1, -1};
    if (subject.probed && pipe2(frames, O_CLOEXEC) != 0)
        return std::nullopt;
    display.mappedWindows(); // whatever a previous run left behind

    // Taken before the fork, so the cost of creating the process and of exec is part of every
    // figure.
    const Ns start = now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (subject.probed) {
            // Clearing the descriptor flags lets the write end survive exec under the number that
            // the environment variable names.
            fcntl(frames[1], F_SETFD, 0);
            setenv("GLYPHET_FRAME_FD", std::to_string(frames[1]).c_str(), 1);
        }
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char *> argv;
        for (std::string &a : subject.argv)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only when exec fails. _exit leaves without flushing the copied stdio buffers or
        // running the parent's exit handlers in the child.
        _exit(127);
    }
    // The parent only reads. Keeping its copy of the write end would hold the pipe open after the
    // program has ended and use up one descriptor per run.
    if (subject.probed)
        close(frames[1]);
    if (pid < 0)
        return std::nullopt;

    std::map<std::string, double> figures;
    std::map<std::string, Ns> framesAt;
    std::vector<std::pair<xcb_window_t, Ns>> windows;
    std::string pending;
    Ns okAt = 0;
    Ns dialogShownAt = 0;
    const Ns deadline = start + Ns(options.timeoutMs) * 1000000;
    // Tells when a run has all it needs. Most programs need a window, and a probed one also a
    // reported frame; Glyphet needs the key sent, a second window and the frame named "keyboard".
    auto done = [&] {
        if (!subject.glyphet)
            return !windows.empty() && (!subject.probed || !framesAt.empty());
        return okAt && windows.size() >= 2 && framesAt.count("keyboard");
    };

    while (!done() && now() < deadline) {
        pollfd fds[2] = {{display.fd(), POLLIN, 0}, {frames[0], POLLIN, 0}};
        // Wakes at least every 20 ms, so the deadline, the pause before the key and the check for
        // an ended child are handled even when nothing arrives. Without a probe only the display
        // is polled, as there is no pipe.
        poll(fds, subject.probed ? 2 : 1, 20);
        // One time serves all windows of this pass. It is taken before mappedWindows(), whose
        // round trips would otherwise be added to the figure.
        const Ns at = now();
        for (const auto &[window, owner] : display.mappedWindows()) {
            // Not every program sets its process id on its windows, so a window of unknown owner
            // counts as this program's. One that names another process is ignored.
            if (owner == -1 || owner == pid)
                windows.emplace_back(window, at);
        }
        if (subject.probed && (fds[1].revents & POLLIN)) {
            char buffer[256];
            const ssize_t n = read(frames[0], buffer, sizeof buffer);
            if (n > 0)
                pending.append(buffer, size_t(n));
            // A read can end in the middle of a line, so only complete lines are taken and the
            // rest waits for the next read. After "preferences 12" with its newline and then
            // "keyb", just "keyb" stays in pending.
            for (size_t eol; (eol = pending.find('\n')) != std::string::npos; pending.erase(0, eol + 1)) {
                std::istringstream line(pending.substr(0, eol));
                std::string name;
                Ns ns = 0;
                if (line >> name >> ns)
                    framesAt.emplace(name, ns);
            }
        }
        // The key waits for the dialog's first frame as well as its window. The pause runs from
        // the moment this loop learns of the frame, not from the time written in the report.
        if (subject.glyphet && !okAt && !windows.empty() && framesAt.count("preferences")) {
            if (!dialogShownAt)
                dialogShownAt = now();
            if (now() - dialogShownAt >= Ns(options.thinkMs) * 1000000) {
                // Taken before the key is sent, so its delivery counts towards the time to the
                // keyboard window. A value other than 0 also keeps the key from being sent twice.
                okAt = now();
                display.pressReturn(windows.front().first);
            }
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            break; // ended by itself: a failed run
    }

    const bool complete = done();
    if (complete) {
        // Gives the program time to finish the work that follows its first frame, so that the peak
        // memory includes it. Map events are drained meanwhile.
        const Ns settleEnd = now() + Ns(options.settleMs) * 1000000;
        while (now() < settleEnd) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            display.mappedWindows();
        }
        // Has to come before stop(), while the process still has its memory.
        const long rss = peakRssKb(pid);
        figures["first window"] = ms(windows.front().second - start);
        if (subject.probed)
            figures["first frame"] = ms(framesAt.begin()->second - start);
        // The map is ordered by name, so its first entry would be "keyboard" here, ahead of
        // "preferences". The first frame is therefore set again from the dialog's own entry.
        if (subject.glyphet) {
            figures["first frame"] = ms(framesAt["preferences"] - start);
            // done() made sure of two windows: the first is the dialog, and the second, mapped
            // later, is taken as the keyboard window.
            figures["OK to keyboard window"] = ms(windows[1].second - okAt);
            figures["OK to keyboard frame"] = ms(framesAt["keyboard"] - okAt);
        }
        if (rss > 0)
            figures["peak RSS"] = double(rss) / 1024.0;
    }
    stop(pid);
    if (subject.probed)
        close(frames[0]);
    std::filesystem::remove_all(config);
    if (!complete)
        return std::nullopt;
    return figures;
}

std::string fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Goal and verdict may be empty, but their tabs are still printed, so a reader can rely on the
// number of columns.
void row(const std::string &measure, const std::string &figure, const std::string &goal = "",
         const std::string &verdict = "")
{
    std::printf("ROW\t%s\t%s\t%s\t%s\n", measure.c_str(), figure.c_str(), goal.c_str(), verdict.c_str());
}

// Median first, then the range and the number of runs, as in "182.4 ms (175.0-201.3, n=10)".
std::string spread(const Stats &s, const char *unit)
{
    return fixed(s.median, 1) + " " + unit + " (" + fixed(s.min, 1) + "-" + fixed(s.max, 1)
        + ", n=" + std::to_string(s.count) + ")";
}

int usage()
{
    std::fputs("usage: startup_bench [--runs N] [--warmup N] [--settle MS] [--think MS] [--timeout MS] "
               "--glyphet PATH [--glyphet-build NAME=PATH]... [--probed NAME=COMMAND]... [--peer NAME=COMMAND]...\n",
               stderr);
    return 2;
}

} // namespace

// Reads the options into a list of programs, runs them in rounds and prints the rows after the
// last round. The first program on the list is the one that the others are compared with.
int main(int argc, char *argv[])
{
    Options options;
    std::vector<Subject> subjects;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option takes a value, so a last word standing alone is an error.
        if (i + 1 >= argc)
            return usage();
        const std::string value = argv[++i];
        // Only the first equals sign separates name from command, so the command may contain more
        // of them.
        const size_t eq = value.find('=');
        if (arg == "--runs") {
            // atoi gives 0 for text that is no number, and the lower bound then applies: "--runs
            // abc" means one run.
            options.runs = std::max(1, std::atoi(value.c_str()));
        } else if (arg == "--warmup") {
            options.warmup = std::max(0, std::atoi(value.c_str()));
        } else if (arg == "--settle") {
            options.settleMs = std::max(0, std::atoi(value.c_str()));
        } else if (arg == "--think") {
            options.thinkMs = std::max(0, std::atoi(value.c_str()));
        } else if (arg == "--timeout") {
            options.timeoutMs = std::max(100, std::atoi(value.c_str()));
        } else if (arg == "--glyphet") {
            // The path is used whole, without splitting, so it may contain spaces but cannot carry
            // arguments.
            subjects.push_back({"Glyphet", {value}, true, true, {}, 0});
        } else if (arg == "--glyphet-build" && eq != std::string::npos) {
            subjects.push_back({"Glyphet (" + value.substr(0, eq) + ")", {value.substr(eq + 1)}, true, true, {}, 0});
        } else if ((arg == "--probed" || arg == "--peer") && eq != std::string::npos) {
            subjects.push_back(
                {value.substr(0, eq), splitWords(value.substr(eq + 1)), arg == "--probed", false, {}, 0});
        } else {
            return usage();
        }
    }
    // The ratios take the first program as their reference, so a Glyphet build has to come before
    // any other program on the command line.
    if (subjects.empty() || !subjects.front().glyphet)
        return usage();

    Display display;
    if (!display.open()) {
        std::fputs("startup_bench: cannot open the X display (or it has no Return key)\n", stderr);
        return 1;
    }
    // mkdtemp writes the generated name over the X characters, so this has to be a writable array.
    char scratchName[] = "/tmp/glyphet-startup-XXXXXX";
    if (!mkdtemp(scratchName))
        return 1;
    const std::filesystem::path scratch = scratchName;

    // Round-robin, each round starting with the next program, so none always runs first.
    const size_t n = subjects.size();
    for (int round = 0; round < options.warmup + options.runs; ++round) {
        const bool warm = round < options.warmup;
        for (size_t k = 0; k < n; ++k) {
            // With three programs, round 0 runs 0, 1, 2, round 1 runs 1, 2, 0 and round 2 runs 2,
            // 0, 1.
            Subject &subject = subjects[(size_t(round) + k) % n];
            const auto figures = runOnce(subject, display, options, scratch);
            // A failed run adds no figures and does not stop the benchmark, so a program's medians
            // come from its complete runs alone.
            if (!figures) {
                ++subject.failures;
                std::fprintf(stderr, "startup_bench: %s: no window within %d ms\n", subject.name.c_str(),
                             options.timeoutMs);
                continue;
            }
            if (!warm) {
                for (const auto &[measure, value] : *figures)
                    subject.figures[measure].push_back(value);
            }
        }
        std::fprintf(stderr, "startup_bench: round %d of %d%s\n", round + 1, options.warmup + options.runs,
                     warm ? " (warm-up)" : "");
    }
    std::filesystem::remove_all(scratch);

    const Subject &glyphet = subjects.front();
    // A measure without figures gives NaN, not 0. NaN carries through the divisions below, where
    // it turns into "n/a" with no verdict.
    auto median = [](const Subject &s, const std::string &measure) {
        const auto it = s.figures.find(measure);
        return it == s.figures.end() ? std::nan("") : stats(it->second).median;
    };
    for (const Subject &s : subjects) {
        for (const char *measure : {"first window", "first frame", "OK to keyboard window", "OK to keyboard frame"}) {
            const auto it = s.figures.find(measure);
            if (it != s.figures.end())
                row("start-up: " + s.name + ", " + measure, spread(stats(it->second), "ms"));
        }
        const auto rss = s.figures.find("peak RSS");
        if (rss != s.figures.end()) {
            const Stats r = stats(rss->second);
            row("peak RSS: " + s.name, fixed(r.median, 1) + " MB (max " + fixed(r.max, 1) + ")");
        }
        if (s.failures)
            row("start-up: " + s.name + ", failed runs", std::to_string(s.failures));
    }
    // The ratios are what count: absolute times drift on a shared machine.
    const double ours = median(glyphet, "first window");
    for (const Subject &s : subjects) {
        // Compared by address: the reference is an element of this same list, and names need not
        // be unique.
        if (&s == &glyphet)
            continue;
        // Below 1 means that Glyphet is faster: 120 ms against 300 ms gives 0.40.
        const double ratio = ours / median(s, "first window");
        // The labelled window is the floor of any Qt window that draws text; the window with a
        // menu bar is what the keyboard window is at the least, in time and in memory.
        const bool menuBar = s.name == "bare Qt window with a menu bar";
        std::string goal;
        if (s.name == "gucharmap")
            goal = "<= 0.40";
        else if (s.name == "bare Qt window with a label")
            goal = "<= 1.10";
        else if (menuBar)
            goal = "<= 1.00";
        // Has to agree with the goal texts above, which are only printed. The verdict uses the
        // unrounded ratio, so 0.404 is shown as 0.40 and still misses a limit of 0.40. For
        // programs without a goal the value has no effect.
        const double limit = s.name == "gucharmap" ? 0.40 : menuBar ? 1.00 : 1.10;
        row("ratio first window: Glyphet / " + s.name, std::isnan(ratio) ? "n/a" : fixed(ratio, 2), goal,
            goal.empty() || std::isnan(ratio) ? "" : (ratio <= limit ? "met" : "MISSED"));
        if (s.probed) {
            const double frameRatio = median(glyphet, "first frame") / median(s, "first frame");
            row("ratio first frame: Glyphet / " + s.name, std::isnan(frameRatio) ? "n/a" : fixed(frameRatio, 2), goal,
                goal.empty() || std::isnan(frameRatio) ? "" : (frameRatio <= limit ? "met" : "MISSED"));
        }
        // Installed fonts move both peaks alike, so the goal is the ratio of one run.
        if (menuBar) {
            const double rssRatio = median(glyphet, "peak RSS") / median(s, "peak RSS");
            row("ratio peak RSS: Glyphet / " + s.name, std::isnan(rssRatio) ? "n/a" : fixed(rssRatio, 2), "<= 1.00",
                std::isnan(rssRatio) ? "" : (rssRatio <= 1.00 ? "met" : "MISSED"));
        }
    }
    // Missed goals and failed runs do not change the exit status; they are found in the rows
    // alone.
    return 0;
}
