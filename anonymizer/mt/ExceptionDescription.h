#pragma once
// The one-line description of an exception that escaped a task's work, as the thread
// body reports it: the first matching type of a fixed list, with the exception's text for
// the general kinds ("runtime_error(disk gone)"), "unknown_exception" for anything that is
// no std::exception.
#include <exception>
#include <string>

std::string DescribeException(const std::exception_ptr& error);
