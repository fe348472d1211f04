// Whether the events of a frame are applied in the order they happened.
#pragma once

namespace bevel {

// On, the input state lets the events whose order a frame would lose wait for the next frame
// (see InputState in platform/input.hpp): typing "ab", Left, "X" within one frame gives "aXb".
// Off (the default), a frame takes every event that arrived before it, as bevel always did.
// Opening the screen on a program's own backend switches it on; it keeps its value otherwise.
void SetInputInOrder(bool on);
bool InputInOrder();

}  // namespace bevel
