#pragma once

#include <exception>
#include <string>

/// The message of the exception that the work throws; "nothing" when it throws none.
template <class Work>
std::string WhatOf(Work work)
{
    try {
        work();
        return "nothing";
    } catch (const std::exception& error) {
        return error.what();
    }
}
