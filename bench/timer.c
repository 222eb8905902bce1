/* Times programs in turn: the wall time of each run, from spawn to exit, and
   its peak resident memory, with standard input from /dev/null and standard
   output truncated into one file before every run (outside the timed span), or,
   when OUTPUT is "-", into a pipe that the timer reads to its end and discards
   (inside the timed span: a pipe's reader is part of what a pipe costs). The
   reader runs on the CPUs the timer was started on, which the program shares;
   with OUTPUT "-@N" it moves to CPU N while the program runs, so that the two
   do not share one.

   Usage: timer ROUNDS OUTPUT|-|-@CPU -- PROGRAM [ARG...] [-- PROGRAM [ARG...]]...
   Prints one line per run: "<program's index> <microseconds> <peak RSS in KiB>".
   One warm-up round goes first and is not printed; the order of the programs
   rotates by round, so none always runs on the caches another left behind.

   The peak RSS that the system reports for a child counts the memory of the
   process it was spawned from, so this program is linked statically and stays
   small: its own few hundred KiB are the least it can report. */

#define _GNU_SOURCE
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

/* Reads the pipe to its end: until every writer has closed it. */
static void Drain(int pipe) {
  static char bytes[1 << 16];
  ssize_t got;
  while ((got = read(pipe, bytes, sizeof bytes)) != 0) {
    if (got < 0) {
      perror("timer: read");
      exit(2);
    }
  }
}

/* The CPUs the timer was started on, where every program runs, and the one the
   pipe's reader moves to, when it has one of its own (-1 for none). */
static cpu_set_t programCpus;
static int readerCpu = -1;

static void MoveTo(const cpu_set_t* cpus) {
  if (sched_setaffinity(0, sizeof *cpus, cpus) != 0) {
    perror("timer: sched_setaffinity");
    exit(2);
  }
}

/* One timed run; false when the program did not end with exit code 0. */
static int RunOnce(int which, char** argv, const char* output, int quiet) {
  int toPipe = output[0] == '-';
  int in = open("/dev/null", O_RDONLY);
  int out = -1, drain = -1;
  if (toPipe) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) == 0) {
      drain = ends[0];
      out = ends[1];
    }
  } else {
    out = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  if (in < 0 || out < 0) {
    perror("timer: open");
    exit(2);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in, 0);
  posix_spawn_file_actions_adddup2(&actions, out, 1);

  double start = Now();
  pid_t child;
  if (posix_spawn(&child, argv[0], &actions, NULL, argv, environ) != 0) {
    perror(argv[0]);
    exit(2);
  }
  if (toPipe) {
    close(out); /* the child's copy is then the only writer */
    if (readerCpu >= 0) {
      /* The child took the timer's CPUs when it was made; the move overlaps its
         start, and the pipe holds what it writes meanwhile. */
      cpu_set_t reader;
      CPU_ZERO(&reader);
      CPU_SET(readerCpu, &reader);
      MoveTo(&reader);
    }
    Drain(drain);
  }
  int status;
  struct rusage usage;
  if (wait4(child, &status, 0, &usage) != child) {
    perror("timer: wait4");
    exit(2);
  }
  double elapsed = Now() - start;
  if (toPipe && readerCpu >= 0) MoveTo(&programCpus); /* outside the timed span */

  posix_spawn_file_actions_destroy(&actions);
  close(in);
  close(toPipe ? drain : out);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 0;
  if (!quiet) printf("%d %.1f %ld\n", which, elapsed, usage.ru_maxrss);
  return 1;
}

/* Wine fails a start now and then, with nothing said: such a run is made once
   more, twice at most, and only a third failure ends the timing. */
static void RunTimed(int which, char** argv, const char* output, int quiet) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (RunOnce(which, argv, output, quiet)) return;
    fprintf(stderr, "timer: %s did not end with exit code 0%s\n", argv[0],
            attempt < 2 ? "; running it once more" : "");
  }
  exit(2);
}

int main(int argc, char** argv) {
  if (argc < 5 || strcmp(argv[3], "--") != 0) {
    fprintf(stderr, "usage: timer ROUNDS OUTPUT|-|-@CPU -- PROGRAM [ARG...] [-- PROGRAM [ARG...]]...\n");
    return 2;
  }
  int rounds = atoi(argv[1]);
  const char* output = argv[2];
  if (sched_getaffinity(0, sizeof programCpus, &programCpus) != 0) {
    perror("timer: sched_getaffinity");
    return 2;
  }
  if (strncmp(output, "-@", 2) == 0) readerCpu = atoi(output + 2);
  enum { MaxPrograms = 40 };
  char** program[MaxPrograms];
  int programs = 0;
  for (int i = 3; i < argc; ++i) {
    if (strcmp(argv[i], "--") != 0) continue;
    argv[i] = NULL;  // ends the previous program's arguments
    if (i + 1 >= argc) continue;
    if (programs == MaxPrograms) {
      fprintf(stderr, "timer: at most %d programs\n", MaxPrograms);
      return 2;
    }
    program[programs++] = argv + i + 1;
  }

  for (int round = -1; round < rounds; ++round) {
    int first = round < 0 ? 0 : round % programs;
    for (int i = 0; i < programs; ++i) {
      int which = (first + i) % programs;
      RunTimed(which, program[which], output, round < 0);
    }
  }
  return 0;
}
