#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// One copy for the whole process of a text that many objects hold and none changes, such as the keys of the
/// catalogue's choices, which every instance would otherwise copy into each of its parameter sets. A text stays until
/// the library is unloaded, so only texts from a fixed set belong here. Safe on any thread.
const std::wstring& PooledText(std::wstring_view text);
/// How many it holds: a text from a file would add to them for good.
std::size_t CountPooledTexts();
