/*
 * Looks up a model's code order and builds the login codes as new strings, leaving the caller's
 * texts untouched.
 */
#include "plugin/core/codeorder.h"

#include <algorithm>
#include <utility>

namespace corvane::plugin {

namespace {

// Models missing from this table get AsHeld.
constexpr std::pair<std::string_view, CodeOrder> kReversingModels[] = {
    {"M350", CodeOrder::Reversed},
    {"M355", CodeOrder::Reversed},
};

std::string CodeInOrder(const char* code, CodeOrder order) {
    // A std::string must not be built from a null pointer. Reversed turns "1234" into "4321".
    std::string text = code != nullptr ? code : "";
    if (order == CodeOrder::Reversed) {
        std::reverse(text.begin(), text.end());
    }
    return text;
}

}  // namespace

CodeOrder CodeOrderOf(std::string_view protocolModel) {
    for (const auto& [model, order] : kReversingModels) {
        if (model == protocolModel) {
            return order;
        }
    }
    return CodeOrder::AsHeld;
}

LoginCodes CodesForLogin(CodeOrder order, const char* download, const char* installer) {
    return {CodeInOrder(download, order), CodeInOrder(installer, order)};
}

}  // namespace corvane::plugin
