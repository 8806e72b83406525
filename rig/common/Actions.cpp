/*
 * Keeps the texts of failed actions in one list for the whole process, under a mutex, until they
 * are taken.
 */
#include "rig/common/Actions.h"

#include <mutex>
#include <utility>

namespace rig {
namespace {

std::mutex guard;
std::vector<std::string> failures;

} // namespace

void NoteActionFailure(const std::exception_ptr& failure)
{
    std::string text = "an exception of no standard kind";
    try {
        // Rethrowing is the way to reach the exception's type; `failure` must not be null.
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        text = error.what();
    } catch (...) {
    }
    const std::scoped_lock lock(guard);
    failures.push_back(std::move(text));
}

std::vector<std::string> TakeActionFailures()
{
    const std::scoped_lock lock(guard);
    // Leaves the list empty under the same lock, so no failure is lost or reported twice.
    return std::exchange(failures, {});
}

} // namespace rig
