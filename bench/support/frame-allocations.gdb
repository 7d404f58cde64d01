# Prints a backtrace for every heap allocation made inside a measured frame
# (FrameMeter::Step) of a benchmark built with debug information, e.g.
#   KNIFELINE_BENCH_FRAMES=1500 gdb -q -batch -x bench/support/frame-allocations.gdb \
#     --args BUILD/bench/SimulationBench --benchmark_filter=TypicalLevel
# Setup and the frames outside the measurement are not reported.
set pagination off
set confirm off
set print thread-events off
break AllocationCounter.cpp:11
disable 1
set $measured = 0
break FrameMeter::Step
commands
silent
set $measured = $measured + 1
enable 1
continue
end
break FrameMeter.cpp:24
commands
silent
disable 1
continue
end
commands 1
silent
printf "=== allocation in measured frame %d\n", $measured
bt 16
continue
end
run
quit
