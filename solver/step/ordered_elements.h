#pragma once
// Element passes on several threads with the results of the serial pass. Worker threads form the
// elements (anything free of side effects: gather, integration, element matrix) into the slots of
// a ring, and the calling thread takes them one by one in element order (assembly, shared nodal
// arrays, messages, stops), so every sum into a shared array is made in the serial order.

#include <exception>
#include <functional>

namespace vykf {

// Groups of fewer elements are passed on one thread, and a pass takes at most one thread for every
// kElementsPerThread elements: below that, starting a thread costs about as much as it saves.
inline constexpr int kParallelElements = 128;
inline constexpr int kElementsPerThread = 32;

// Threads for a pass over `elements` elements: 1 below kParallelElements, otherwise
// factorisation_threads() (solver/linalg/solver_threads.h) from a quick look at the idle cores, at
// most elements / kElementsPerThread.
int element_pass_threads(int elements);

// Elements first .. last on `threads` threads with `slots` slots (at least threads): form(slot, e)
// forms element e into a slot on whichever thread claims it, the calling thread included when the
// next element it needs is not yet claimed; take(slot, e, error) runs on the calling thread for
// e = first .. last in order, after form(slot, e) has returned or thrown (error holds what it
// threw, else it is null). A slot is formed again only after its element and the next one were
// taken, so take(slot, e, ...) may still read the slot of e - 1. When take
// throws, no further element is formed and the exception leaves after every thread has stopped.
// With one thread it is the plain loop form then take, element by element.
void ordered_elements(int first, int last, int threads, int slots, const std::function<void(int, int)>& form,
                      const std::function<void(int, int, std::exception_ptr)>& take);

} // namespace vykf
