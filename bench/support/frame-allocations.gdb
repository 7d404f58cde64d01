# Prints a backtrace for every heap call (malloc, calloc, realloc or an
# aligned allocation, whoever makes it) inside a measured frame
# (FrameMeter::Step) of a benchmark built with debug information, e.g.
#   KNIFELINE_BENCH_FRAMES=1500 gdb -q -batch -x bench/support/frame-allocations.gdb \
#     --args BUILD/bench/SimulationBench --benchmark_filter=TypicalLevel
# FrameMeter watches the heap only while it steps a measured frame, and the
# counter then calls WatchedHeapCall: setup and the frames outside the
# measurement never reach it. Each report gives the frame's number.
set pagination off
set confirm off
set print thread-events off
set $measured = 0
break FrameMeter::Step
commands
silent
set $measured = $measured + 1
continue
end
break WatchedHeapCall
commands
silent
printf "=== heap call in measured frame %d\n", $measured
bt 16
continue
end
run
quit
