#pragma once
// The project's shared libraries are built with hidden visibility: only what is marked here
// is offered to other libraries, modules and programs, so the dynamic linker binds a few
// names instead of every function and template copy the libraries hold.
#define VORA_EXPORT __attribute__((visibility("default")))
