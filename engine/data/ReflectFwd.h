/*
 * Declares Reflect ahead, so a header can name it without its definition.
 */
#pragma once

namespace tricklet {
template <class T>
class Reflect;
}
