// One check for "this must fail with exactly this message": the action raises Error, and the
// error's Message() is the text the user would read.
#pragma once

#include <exception>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <utility>

// EXPECT_TRUE(Raises<EConvertError>([&] { StrToInt("x"); }, "'x' is not ...")) reports an
// accepted input, another message or another kind of exception by what it was.
template <class Error, class Action>
testing::AssertionResult Raises(Action&& action, std::string_view message) {
    try {
        std::forward<Action>(action)();
    } catch (const Error& error) {
        if (error.Message() == message) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure()
               << "raised \"" << error.Message() << "\"\n  instead of \"" << message << "\"";
    } catch (const std::exception& error) {
        return testing::AssertionFailure() << "raised another exception: " << error.what();
    }
    return testing::AssertionFailure() << "accepted; expected \"" << message << "\"";
}
