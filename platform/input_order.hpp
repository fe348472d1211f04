// Whether the events of a frame are applied in the order they happened.
#pragma once

namespace bevel {

// On, the input state lets the events whose order a frame would lose wait for the next frame
// (see InputState in platform/input.hpp): typing "ab", Left, "X" within one frame gives "aXb".
// Off, a frame takes every event that arrived before it, as bevel always did.
// Until a program sets it, it follows the backend: on in a window and on a program's own
// backend, where events arrive as fast as the user makes them and frames as fast as they are
// drawn; off on the headless backend, whose input script says which events share a frame.
void SetInputInOrder(bool on);
// Forgets the program's setting: the order follows the backend again.
void FollowBackendInputOrder();
bool InputInOrder();
// What OpenScreen sets for its backend; a program's own setting wins.
void SetInputInOrderForBackend(bool on);

}  // namespace bevel
