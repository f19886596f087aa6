// The address sanitizer's settings for the fuzz targets. Its quarantine keeps
// freed memory from being reused for a while, to catch a use after free; at
// its default of 256 MB every input of a target lands on fresh pages, and the
// page faults cost more than the input itself. One input frees far less than
// 16 MB, so its own frees stay watched.
#pragma once

extern "C" __attribute__((used)) const char* __asan_default_options()
{
    return "quarantine_size_mb=16";
}
