// Writes Corvane2.db and ciedb.dat from the schema and reference sources at build time. The first
// user's password comes from CORVANE_ADMIN_PASSWORD; without it a random one is made and printed
// once, here, since it is stored only as a hash.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <map>
#include <string>

#include "database/generator/databasegenerator.h"

namespace {

constexpr const char* kUsage =
    "usage: corvane_dbgen --schema DIR --reference DIR --database FILE --exchange FILE\n";

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 1; i + 1 < argc; i += 2) {
        options[argv[i]] = argv[i + 1];
    }
    for (const char* name : {"--schema", "--reference", "--database", "--exchange"}) {
        if (argc != 9 || !options.contains(name)) {
            std::cerr << kUsage;
            return 2;
        }
    }
    try {
        const corvane::database::GeneratorSources sources{options["--schema"],
                                                          options["--reference"]};
        std::string password;
        bool generated = false;
        if (const char* given = std::getenv("CORVANE_ADMIN_PASSWORD"); given != nullptr) {
            password = given;
            if (password.empty()) {
                std::cerr << "corvane_dbgen: CORVANE_ADMIN_PASSWORD is set but empty\n";
                return 1;
            }
        } else {
            password = corvane::database::MakeRandomPassword(16);
            generated = true;
        }
        corvane::database::GenerateClientDatabase(sources, options["--database"], password);
        corvane::database::GenerateExchangeTemplate(sources, options["--exchange"]);
        if (generated) {
            std::cout << "corvane_dbgen: the password of user \"admin\" in "
                      << options["--database"] << " is " << password << "\n";
        }
    } catch (const std::exception& error) {
        std::cerr << "corvane_dbgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
