/*
 * Pins the comparison rules of console scripts by parsing literals from text and comparing them
 * with each operator. The first table covers values that have an order, the second those that can
 * only be equal or different, and the last checks expect an error instead of a result.
 */
#include <gtest/gtest.h>

#include "engine/console/ConsoleExpr.h"

using engine::ConsoleExpr;
using engine::Value;

// Every script test leans on `expect`: a comparison that passes wrongly hides a failure.
TEST(ConsoleCompare, EveryOperatorOnLessEqualAndGreater) {
    // One row holds the expected answer of all six operators, so a contradiction between two of
    // them shows up.
    struct Row {
        const char* seen;
        const char* want;
        bool lt, le, eq, ne, ge, gt;
    };
    // Tolerance applies to ordering as well: 0.30001 is 0.00001 above 0.3, so it is equal and not
    // greater, while 0.3002 is 0.0002 above and counts as greater. Strings compare by character,
    // not length, so "b" is above "abc".
    const Row rows[] = {
        {"1", "2", true, true, false, true, false, false},
        {"2", "2", false, true, true, false, true, false},
        {"3", "2", false, false, false, true, true, true},
        {"-1.5", "-1.25", true, true, false, true, false, false},
        // Within the console's tolerance of 1e-4 a float equals its target.
        {"0.30001", "0.3", false, true, true, false, true, false},
        {"0.3002", "0.3", false, false, false, true, true, true},
        {"true", "1", false, true, true, false, true, false},
        {"\"abc\"", "\"abd\"", true, true, false, true, false, false},
        {"\"abc\"", "\"abc\"", false, true, true, false, true, false},
        {"\"b\"", "\"abc\"", false, false, false, true, true, true},
    };
    for (const Row& r : rows) {
        const Value seen = ConsoleExpr::ParseLiteral(r.seen),
                    want = ConsoleExpr::ParseLiteral(r.want);
        // Same order as the flags in Row.
        const std::pair<const char*, bool> ops[] = {{"<", r.lt},  {"<=", r.le}, {"==", r.eq},
                                                    {"!=", r.ne}, {">=", r.ge}, {">", r.gt}};
        for (const auto& [op, expected] : ops)
            EXPECT_EQ(ConsoleExpr::Compare(seen, op, want), expected)
                << r.seen << " " << op << " " << r.want;
    }
}

TEST(ConsoleCompare, VectorsAndNothingCompareForEqualityOnly) {
    struct Row {
        const char* seen;
        const char* op;
        const char* want;
        bool result;
    };
    // Vectors of different length are unequal rather than an error, and none equals only none
    // here, not 0 or an empty string. The text "1" is not the number 1, although true equals 1
    // above.
    const Row rows[] = {
        {"(1, 2, 3)", "==", "(1, 2, 3)", true},
        {"(1, 2, 3)", "==", "(1, 2, 3.5)", false},
        {"(1, 2, 3)", "!=", "(1, 2, 3.5)", true},
        {"(1, 2)", "==", "(1, 2, 3)", false},
        {"none", "==", "none", true},
        {"none", "==", "0", false},
        {"none", "!=", "\"\"", true},
        {"\"1\"", "==", "1", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ConsoleExpr::Compare(ConsoleExpr::ParseLiteral(r.seen), r.op,
                                       ConsoleExpr::ParseLiteral(r.want)),
                  r.result)
            << r.seen << " " << r.op << " " << r.want;
    // Ordering two vectors throws, so a script cannot pass on a meaningless answer.
    EXPECT_THROW(ConsoleExpr::Compare(ConsoleExpr::ParseLiteral("(1, 2)"), "<",
                                      ConsoleExpr::ParseLiteral("(1, 3)")),
                 engine::ScriptError);
    // An unknown operator throws too, even between plain numbers.
    EXPECT_THROW(ConsoleExpr::Compare(Value(1), "=<", Value(2)), engine::ScriptError);
}
