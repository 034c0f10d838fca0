// The two processors a run command can name.
#pragma once

enum class Processor { Cpu, Gpu };

inline const char* ProcessorName(Processor processor) { return processor == Processor::Cpu ? "cpu" : "gpu"; }
