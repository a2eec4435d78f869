#pragma once

#include <gtest/gtest.h>

#include <string>

// The name a table case gives its test: the case's Name.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.Name;
}
