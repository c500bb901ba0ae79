/*
 * Names a stored exception by rethrowing it into a chain of catch clauses, so the first clause
 * whose type matches wins. Only the general kinds and the kernel's types add their what() text in
 * parentheses.
 */
#include "anonymizer/mt/ExceptionDescription.h"

#include <new>
#include <stdexcept>
#include <typeinfo>

#include "anonymizer/mt/MTExceptions.h"

namespace {

std::string WithText(const char* kind, const std::exception& e) {
    return std::string(kind) + "(" + e.what() + ")";
}

}  // namespace

std::string DescribeException(const std::exception_ptr& error) {
    // A null exception_ptr cannot be rethrown, so it gets the same name as an exception that is no
    // std::exception.
    if (!error) {
        return "unknown_exception";
    }
    // The order matters: the specific standard kinds before their bases.
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return "bad_alloc";
    } catch (const std::bad_cast&) {
        return "bad_cast";
    } catch (const std::bad_exception&) {
        return "bad_exception";
    } catch (const std::bad_typeid&) {
        return "bad_typeid";
    } catch (const std::range_error&) {
        return "range_error";
    } catch (const std::overflow_error&) {
        return "overflow_error";
    } catch (const std::underflow_error&) {
        return "underflow_error";
    } catch (const std::out_of_range&) {
        return "out_of_range";
    } catch (const std::invalid_argument&) {
        return "invalid_argument";
    } catch (const std::length_error&) {
        return "length_error";
    } catch (const std::domain_error&) {
        return "domain_error";
    } catch (const std::logic_error& e) {
        return WithText("logic_error", e);
    } catch (const std::runtime_error& e) {
        return WithText("runtime_error", e);
    } catch (const DivByZeroException& e) {
        return WithText("DivByZeroException", e);
    } catch (const GeneralProtectionFault& e) {
        return WithText("GeneralProtectionFault", e);
    } catch (const MTException& e) {
        return WithText("MTException", e);
    } catch (const std::exception& e) {
        return WithText("std::exception", e);
    } catch (...) {
        return "unknown_exception";
    }
}
