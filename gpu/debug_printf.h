// Trace output: one formatted message per call to the debugger output.
#pragma once

// Receives each finished message; the default writes it to the debugger
// output. Tests install their own to read the trace.
using TraceSink = void (*)(const char* text);
TraceSink SetTraceSink(TraceSink sink);  // returns the previous sink

// printf-style; the text is cut to its first 254 characters.
void DebugPrintf(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
