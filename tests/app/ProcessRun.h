#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

// Runs the game binary with arguments (no shell), capturing both output
// streams into one text.
struct ProcessRun {
    int status = -1;
    std::string output;

    static ProcessRun Of(const std::vector<std::string>& args, const std::string& outputFile) {
        ProcessRun r;
        std::vector<std::string> all{KNIFELINE_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        r.status = Wait(Start(all, outputFile));
        std::ifstream in(outputFile);
        std::stringstream ss;
        ss << in.rdbuf();
        r.output = ss.str();
        return r;
    }

    // Starts a program (a path, or a name looked up on PATH) with its output
    // streams written to `outputFile`; `fd3`, when given, becomes the child's
    // descriptor 3. Returns the child's pid, or -1.
    static pid_t Start(const std::vector<std::string>& args, const std::string& outputFile, int fd3 = -1) {
        std::vector<std::string> all = args;
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
        if (fd3 >= 0) posix_spawn_file_actions_adddup2(&fa, fd3, 3);
        pid_t pid = -1;
        if (posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&fa);
        return pid;
    }

    // The exit status of a started child (128 + the signal when one ended it), or -1.
    static int Wait(pid_t pid) {
        int st = 0;
        if (pid <= 0 || waitpid(pid, &st, 0) != pid) return -1;
        return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    }
};
